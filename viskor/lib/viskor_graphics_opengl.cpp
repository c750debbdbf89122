// The rendering state of the view's context and the frame.
#include "viskor_graphics_opengl.hpp"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

#include "viskor_graphics.hpp"

using namespace viskor_graphics_opengl;

namespace {

const GLfloat GlobalAmbient[] = {0.2f, 0.2f, 0.2f, 1.0f};
const GLfloat LightDiffuse[] = {0.8f, 0.8f, 0.8f, 1.0f};
const GLfloat LightSpecular[] = {1.0f, 1.0f, 1.0f, 1.0f};
const GLfloat LightFromEye[] = {0.0f, 0.0f, 1.0f, 0.0f};  // directional, in eye space
const GLfloat noColor[] = {0.0f, 0.0f, 0.0f, 1.0f};
const GLfloat noShininess = 0.0f;
const GLfloat specularColor[] = {0.5f, 0.5f, 0.5f, 1.0f};
const GLfloat specularShininess = 50.0f;

void SetLighting(std::int32_t on) {
  if (on)
    glEnable(GL_LIGHTING);
  else
    glDisable(GL_LIGHTING);
  View_lightIsOn = on;
}

}  // namespace

void viskor_graphics_opengl::TurnOnLighting() {
  if (!View_lightIsOn) SetLighting(1);
}

void viskor_graphics_opengl::TurnOffLighting() {
  if (View_lightIsOn) SetLighting(0);
}

// Half extents (s w / h, s) when h < w, else (s, s h / w). Parallel: a box
// of depth +- s View_depthRatio around the view centre, which lies one unit
// in front of the eye. Perspective: a frustum from s to s
// View_farPerspectiveRatio, the half extents divided by
// View_nearPerspectiveRatio at the near plane.
void viskor_graphics_opengl::SetProjection() {
  const auto& v = viskor_graphics::View;
  const double s = v.View_size, w = v.View_widthDc, h = v.View_heightDc;
  const double hx = h < w ? s * w / h : s;
  const double hy = h < w ? s : s * h / w;
  if (v.View_perspectiveViewFlag) {
    const double r = View_nearPerspectiveRatio;
    glFrustum(-hx / r, hx / r, -hy / r, hy / r, s, s * View_farPerspectiveRatio);
  } else {
    const double eyeDistance = 1.0, band = s * View_depthRatio;
    glOrtho(-hx, hx, -hy, hy, eyeDistance - band, eyeDistance + band);
  }
}

// The eye looks at the centre from centre + direction (parallel) or from
// centre + direction s View_nearPerspectiveRatio (perspective).
void viskor_graphics_opengl::SetViewingTransformation() {
  const auto& v = viskor_graphics::View;
  const double distance =
      v.View_perspectiveViewFlag ? v.View_size * View_nearPerspectiveRatio : 1.0;
  gluLookAt(v.View_centerX + v.View_directionX * distance,
            v.View_centerY + v.View_directionY * distance,
            v.View_centerZ + v.View_directionZ * distance, v.View_centerX, v.View_centerY,
            v.View_centerZ, v.View_upVectorX, v.View_upVectorY, v.View_upVectorZ);
}

void Viskor_RealizeOpenGLWindow() {
  glClearColor(static_cast<GLfloat>(View_backgroundRed),
               static_cast<GLfloat>(View_backgroundGreen),
               static_cast<GLfloat>(View_backgroundBlue), 1.0f);
  glColor4d(1, 1, 1, 1);
  glEnable(GL_DEPTH_TEST);
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  SetLighting(1);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, GlobalAmbient);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glLightfv(GL_LIGHT0, GL_DIFFUSE, LightDiffuse);
  glLightfv(GL_LIGHT0, GL_SPECULAR, LightSpecular);
  glLightfv(GL_LIGHT0, GL_POSITION, LightFromEye);
  glEnable(GL_LIGHT0);
  // The scene list exists before the glyph lists are handed out, so that no
  // glyph list can take its number.
  glNewList(View_DisplayListId, GL_COMPILE);
  glEndList();
  View_charBase = glGenLists(128);
  glPolygonOffset(1.0f, 1.0f);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

void Viskor_StartDrawingOpenGLWindow() {
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  View_transparencyIsOn = 0;
  SetLighting(1);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, noColor);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, noShininess);
  glDisable(GL_TEXTURE_2D);
  const auto& v = viskor_graphics::View;
  glViewport(0, 0, v.View_widthDc, v.View_heightDc);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  SetProjection();
  glClearColor(static_cast<GLfloat>(View_backgroundRed),
               static_cast<GLfloat>(View_backgroundGreen),
               static_cast<GLfloat>(View_backgroundBlue), 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  SetViewingTransformation();
  glNormal3d(v.View_directionX, v.View_directionY, v.View_directionZ);
  glColor4d(1, 1, 1, 1);
}

void Viskor_EndDrawingOpenGLWindow() { glFlush(); }

std::uint32_t Viskor_GetOpenGLCharBase() { return View_charBase; }

void Viskor_SetBackgroundColor(double red, double green, double blue) {
  View_backgroundRed = red;
  View_backgroundGreen = green;
  View_backgroundBlue = blue;
}

void Viskor_TurnOnSpecular() {
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specularColor);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, specularShininess);
}

void Viskor_TurnOnTransparency() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  View_transparencyIsOn = 1;
}

void Viskor_SetColor(double red, double green, double blue) {
  glColor4d(red, green, blue, View_transparencyIsOn ? 0.5 : 1.0);
}

void viskor_graphics_opengl::ReadViewPixels(unsigned char* image_OUT) {
  const auto& v = viskor_graphics::View;
  glReadBuffer(GL_BACK);  // the frame drawn, before it is shown
  glReadPixels(0, 0, v.View_widthDc, v.View_heightDc, GL_RGB, GL_UNSIGNED_BYTE, image_OUT);
}
