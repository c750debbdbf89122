// The renderer on OpenGL 1.x and GLU: the rendering state of the view's
// context, the frame built from the view parameters, and the drawing
// primitives of the redraw callbacks (lines, two-sided lit triangles,
// strings of the bitmap font, RGB images, one display list, textures and
// picking by selection). All coordinates are world coordinates.
//
// Every call needs the view's context to be current; the window shell makes
// sure of that around the redraw callback.
#pragma once

#include <cstdint>

// Window and frame.
// Once per context: depth test, back faces culled, the light from the eye,
// the scene display list and the 128 glyph lists reserved.
void Viskor_RealizeOpenGLWindow();
// Lit, opaque, untextured, no specular; viewport, projection and viewing
// transformation from the view parameters; buffers cleared.
void Viskor_StartDrawingOpenGLWindow();
// Flushes; the window shell swaps the buffers.
void Viskor_EndDrawingOpenGLWindow();
std::uint32_t Viskor_GetOpenGLCharBase();
// The clear colour, used from the next frame on.
void Viskor_SetBackgroundColor(double red, double green, double blue);
// For the rest of the frame.
void Viskor_TurnOnSpecular();
void Viskor_TurnOnTransparency();
// Alpha 0.5 while transparency is on, else 1.
void Viskor_SetColor(double red, double green, double blue);
// A square RGB texture of 2^sizeLevel pixels a side, with all its mipmap
// levels, modulating the lit colour until the next frame starts.
void Viskor_SetTextureMap(std::int32_t sizeLevel, const unsigned char* image);

// Primitives. Triangles are two-sided: each side is lit by its own normal.
void Viskor_DrawLine(double x0, double y0, double z0, double x1, double y1, double z1);
void Viskor_DrawTriangle(double x0, double y0, double z0, double x1, double y1, double z1,
                         double x2, double y2, double z2);
void Viskor_DrawColorInterpolatedTriangle(double x0, double y0, double z0, double r0,
                                          double g0, double b0, double x1, double y1,
                                          double z1, double r1, double g1, double b1,
                                          double x2, double y2, double z2, double r2,
                                          double g2, double b2);
void Viskor_DrawNormalInterpolatedTriangle(double x0, double y0, double z0, double nx0,
                                           double ny0, double nz0, double x1, double y1,
                                           double z1, double nx1, double ny1, double nz1,
                                           double x2, double y2, double z2, double nx2,
                                           double ny2, double nz2);
// Texture coordinates (p . u / scaleFactor, p . v / scaleFactor) with u, v
// perpendicular to the face.
void Viskor_DrawTexturedTriangle(double x0, double y0, double z0, double x1, double y1,
                                 double z1, double x2, double y2, double z2,
                                 double scaleFactor);
// The triangles (p0, p1, p2) and (p2, p3, p0).
void Viskor_DrawQuadrangle(double x0, double y0, double z0, double x1, double y1, double z1,
                           double x2, double y2, double z2, double x3, double y3, double z3);
// One glyph per byte below 128, from the raster position at the point;
// bytes of 128 and above have no glyph and are skipped.
void Viskor_DrawString(double x, double y, double z, const char* text);
// RGB bytes, bottom row first, rows packed.
void Viskor_DrawImage(double x, double y, double z, std::int32_t widthDc, std::int32_t heightDc,
                      const unsigned char* image);
// The whole view as RGB bytes, bottom row first, rows packed: the frame is
// drawn and read before it is shown (the window shell defines it). Without
// a view the image is black.
void Viskor_GetViewImage(unsigned char* image_OUT);
// Records the following drawing into the scene list (compile only).
void Viskor_OpenDisplayList();
void Viskor_CloseDisplayList();
void Viskor_DrawDisplayList();

// Picking: the primitives drawn between start and end carry the id set last.
void Viskor_StartSelection(std::int32_t x, std::int32_t y, std::int32_t range);
void Viskor_SetSelectionId(std::int32_t id);
void Viskor_EndSelection();
// The id of the nearest hit (the first one of equal depths), -1 when none.
std::int32_t Viskor_GetSelectedId();

// Module data.
namespace viskor_graphics_opengl {

inline constexpr double View_depthRatio = 5.0;
inline constexpr double View_nearPerspectiveRatio = 3.0;
inline constexpr double View_farPerspectiveRatio = 50.0;
inline constexpr std::uint32_t View_DisplayListId = 200;
inline constexpr std::int32_t SELECT_BUFFER_SIZE = 1024;

inline double View_backgroundRed = 0.0, View_backgroundGreen = 0.0, View_backgroundBlue = 0.0;
inline std::int32_t View_lightIsOn = 0;
inline std::int32_t View_transparencyIsOn = 0;
inline std::uint32_t View_charBase = 0;
inline std::uint32_t View_selectBuffer[SELECT_BUFFER_SIZE] = {};
inline std::int32_t View_nHits = 0;

// Projection and viewing transformation of the view parameters, shared by
// the frame and the selection.
void SetProjection();
void SetViewingTransformation();
// Lighting follows View_lightIsOn: switched only when the flag differs.
void TurnOnLighting();
void TurnOffLighting();
// The whole view as RGB bytes from the buffer being drawn.
void ReadViewPixels(unsigned char* image_OUT);

}  // namespace viskor_graphics_opengl
