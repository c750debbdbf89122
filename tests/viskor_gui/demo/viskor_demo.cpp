// A program on the viewer library for the window tests: test properties,
// the INTERPRETER and SAVE panels, the 3-D modes with the VIEW panel, and
// scenes chosen by the property Scene (set by scripts).
#include <GL/gl.h>

#include <cstdio>

#include "viskor/lib/viskor.hpp"

namespace {

enum Scene : std::int32_t {
  SCENE_NONE,
  SCENE_TRIANGLE,  // a lit triangle, Shrink times as large, and a colour bar
  SCENE_SQUARE,    // the square [-1, 1] x [-1, 1]
  SCENE_OVERLAP,   // three overlapping triangles, ids 0 (z 0), 1 (z 0.5), 2 (z -0.5)
  SCENE_LIST,      // the scene list (red quad, white line), then a tilted white triangle
  SCENE_STRING,    // "A", byte 199, "B"; a red quad in the list that byte would name
  SCENE_TEXTURE,   // a triangle with a blue texture of TextureLevel
};

std::int32_t Scene = SCENE_NONE;
std::int32_t Flag = 0;
std::int32_t Choice = 0;
std::int32_t Count = 5;
std::int32_t PickX = 0, PickY = 0, PickedId = -2;
std::int32_t TextureLevel = 1;
double Shrink = 1;
double Probe = 0.5;
bool Picking = false;
bool ListIsRecorded = false;

void Id(std::int32_t id) {
  if (Picking) Viskor_SetSelectionId(id);
}

void RecordList() {
  Viskor_OpenDisplayList();
  Viskor_SetColor(1, 0, 0);
  Viskor_DrawQuadrangle(-0.9, -0.9, -0.2, -0.1, -0.9, -0.2, -0.1, 0.9, -0.2, -0.9, 0.9, -0.2);
  Viskor_SetColor(1, 1, 1);
  Viskor_DrawLine(-0.9, 0, 0, -0.1, 0, 0);  // leaves lighting off inside the list
  Viskor_CloseDisplayList();
  ListIsRecorded = true;
  // A list of the program's own where glyph 199 would be.
  glNewList(Viskor_GetOpenGLCharBase() + 199, GL_COMPILE);
  glColor3d(1, 0, 0);
  glBegin(GL_QUADS);
  glVertex3d(-0.9, -0.9, 0);
  glVertex3d(0.9, -0.9, 0);
  glVertex3d(0.9, 0.9, 0);
  glVertex3d(-0.9, 0.9, 0);
  glEnd();
  glEndList();
}

void DrawScene() {
  switch (Scene) {
    case SCENE_TRIANGLE: {
      const double s = Shrink;
      Viskor_SetColor(0.8, 0.4, 0.2);
      Viskor_DrawTriangle(-0.8 * s, -0.6 * s, 0, 0.6 * s, -0.6 * s, 0, -0.1 * s, 0.7 * s, 0);
      Viskor_DrawContourMap(100, 0, 1);
      break;
    }
    case SCENE_SQUARE:
      Viskor_SetColor(0.2, 0.6, 1.0);
      Viskor_DrawQuadrangle(-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0);
      break;
    case SCENE_OVERLAP:
      Id(0);
      Viskor_SetColor(1, 0, 0);
      Viskor_DrawTriangle(-0.8, -0.8, 0, 0.8, -0.8, 0, 0, 0.8, 0);
      Id(1);
      Viskor_SetColor(0, 1, 0);
      Viskor_DrawTriangle(-0.6, 0.6, 0.5, 0, -0.6, 0.5, 0.6, 0.6, 0.5);
      Id(2);
      Viskor_SetColor(0, 0, 1);
      Viskor_DrawTriangle(-0.9, -0.3, -0.5, 0.9, -0.3, -0.5, 0, 0.9, -0.5);
      break;
    case SCENE_LIST:
      Viskor_DrawDisplayList();
      // Turned 60 degrees about y: lit at half strength, 0.2 + 0.8 x 0.5.
      Viskor_SetColor(1, 1, 1);
      Viskor_DrawTriangle(0.2, -0.6, 0.3 * 1.7320508, 0.8, -0.6, -0.3 * 1.7320508, 0.5, 0.6, 0);
      break;
    case SCENE_STRING: {
      const char text[] = {'A', static_cast<char>(199), 'B', '\0'};
      Viskor_SetColor(1, 1, 1);
      Viskor_DrawString(-0.5, 0, 0, text);
      break;
    }
    case SCENE_TEXTURE: {
      static unsigned char blue[16 * 16 * 3];
      for (int i = 0; i < 16 * 16; ++i) blue[3 * i + 2] = 255;
      Viskor_SetColor(1, 1, 1);
      Viskor_SetTextureMap(TextureLevel, blue);  // the library stops at levels over 4 here
      Viskor_DrawTexturedTriangle(-0.8, -0.8, 0, 0.8, -0.8, 0, 0, 0.8, 0, 1.0);
      break;
    }
    default:
      break;
  }
}

void Redraw() {
  if (!ListIsRecorded) {
    RecordList();
    // The window tests wait for this line.
    std::fprintf(stderr, " first frame, glyph lists from %u\n", Viskor_GetOpenGLCharBase());
  }
  DrawScene();
}

void Pick() {
  Picking = true;
  Viskor_StartSelection(PickX, PickY, 3);
  DrawScene();
  Viskor_EndSelection();
  Picking = false;
  PickedId = Viskor_GetSelectedId();
}

}  // namespace

void Viskor_SetUp(int argc, char** argv) {
  std::fprintf(stderr, " set up with %d arguments:", argc);
  for (int i = 0; i < argc; ++i) std::fprintf(stderr, " %s", argv[i]);
  std::fprintf(stderr, "\n");

  Viskor_AddGroup("Demo");
  Viskor_AddInteger(&Scene, "Scene");
  Viskor_SetLabel("scene");
  for (const char* item : {"none", "triangle", "square", "overlap", "list", "string", "texture"})
    Viskor_AddIntegerItem(item);
  Viskor_AddBoolean(&Flag, "Flag");
  Viskor_SetLabel("flag");
  Viskor_AddInteger(&Choice, "Choice");
  Viskor_SetLabel("choice");
  for (const char* item : {"zero", "one", "two"}) Viskor_AddIntegerItem(item);
  Viskor_AddInteger(&Count, "Count");
  Viskor_SetLabel("count");
  Viskor_AddInteger(&PickX, "PickX");
  Viskor_AddInteger(&PickY, "PickY");
  Viskor_AddCallback(Pick, "Pick");
  Viskor_AddInteger(&PickedId, "PickedId");
  Viskor_AddInteger(&TextureLevel, "TextureLevel");
  Viskor_AddReal(&Shrink, "Shrink");

  Viskor_AddGroup("Probe");
  Viskor_AddReal(&Probe, "Probe");
  Viskor_SetLabel("size");

  Viskor_AddGroup("Tools");
  Viskor_SetPanelForInterpreter();
  Viskor_SetPanelForSave();

  Viskor_AddGroup("View3D");
  Viskor_SetPanelInMode3D();
  Viskor_SetPanelInView3D();

  Viskor_SetViewRedrawCallback(Redraw);
  Viskor_SetDefaultCallbackInMode3D(nullptr);
  Viskor_EnableDragInMode3D();
}
