// Picking by OpenGL selection: hit records of one name each.
#include <GL/gl.h>
#include <GL/glu.h>

#include "tamrixlib/lib/tamrix_assert.hpp"
#include "viskor_graphics.hpp"
#include "viskor_graphics_opengl.hpp"

using namespace viskor_graphics_opengl;

// A pick square of range pixels around window pixel (x + w / 2, y + h / 2),
// then the view's own projection; one name (100) on the stack, replaced by
// each Viskor_SetSelectionId.
void Viskor_StartSelection(std::int32_t x, std::int32_t y, std::int32_t range) {
  const auto& v = viskor_graphics::View;
  glSelectBuffer(SELECT_BUFFER_SIZE, View_selectBuffer);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glRenderMode(GL_SELECT);
  glLoadIdentity();
  GLint viewport[4] = {0, 0, v.View_widthDc, v.View_heightDc};
  gluPickMatrix(x + v.View_widthDc / 2, y + v.View_heightDc / 2, range, range, viewport);
  SetProjection();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  SetViewingTransformation();
  glInitNames();
  glPushName(100);
}

void Viskor_SetSelectionId(std::int32_t id) { glLoadName(static_cast<GLuint>(id)); }

// The hit count is negative when the buffer overflowed.
void Viskor_EndSelection() {
  glFlush();
  View_nHits = glRenderMode(GL_RENDER);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

// Each record: the name count (asserted 1), the minimum and maximum depth,
// the name.
std::int32_t Viskor_GetSelectedId() {
  std::int32_t selectedId = -1;
  std::uint32_t minDepth = 0;
  const std::uint32_t* record = View_selectBuffer;
  for (std::int32_t i = 0; i < View_nHits; ++i, record += 4) {
    const std::uint32_t nNames = record[0];
    TAMRIX_ASSERT(nNames == 1);
    if (i == 0 || record[1] < minDepth) {
      minDepth = record[1];
      selectedId = static_cast<std::int32_t>(record[3]);
    }
  }
  return selectedId;
}
