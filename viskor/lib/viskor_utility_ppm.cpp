// The view's image file: binary PPM of 255 levels, rows from the top down.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tamrixlib/lib/tamrix_assert.hpp"
#include "viskor_graphics.hpp"
#include "viskor_graphics_opengl.hpp"
#include "viskor_uims.hpp"
#include "viskor_utility.hpp"

namespace {

// Images are addressed with int32 sizes throughout.
constexpr std::int64_t MAX_IMAGE_BYTES = INT32_MAX;

// The decimal number at *text, moved past it; 0 when there is none or it
// is not a positive int32.
std::int32_t ReadSize(const char** text) {
  char* end = nullptr;
  // For "640 480\n" this returns 640 and leaves *text at " 480\n". Without digits strtol gives 0
  // and does not move, so the caller's check of the next character still sees the offending text.
  const long value = std::strtol(*text, &end, 10);
  *text = end;
  return value <= 0 || value > INT32_MAX ? 0 : static_cast<std::int32_t>(value);
}

}  // namespace

void viskor_utility::WriteImageToPPMFile(const char* fileName, std::int32_t widthDc,
                                         std::int32_t heightDc, const unsigned char* image) {
  std::FILE* fp = std::fopen(fileName, "wb");
  if (fp == NULL) std::fprintf(stderr, " cannot create file %s \n", fileName);
  TAMRIX_ASSERT(fp != NULL);
  bool written = std::fprintf(fp, "P6\n%d %d\n255\n", widthDc, heightDc) > 0;
  // Rows are packed without padding: a width of 2 takes 6 bytes.
  const std::size_t rowBytes = static_cast<std::size_t>(widthDc) * 3;
  // The image in memory starts with its bottom row, so the last row is written first. The loop
  // stops at the first short write.
  for (std::int32_t row = heightDc - 1; row >= 0 && written; --row)
    written = std::fwrite(image + rowBytes * static_cast<std::size_t>(row), 1, rowBytes, fp) ==
              rowBytes;
  // fclose stands first so that the file is closed even after a failed write. It also flushes the
  // buffer, so a full disk may show up only here.
  written = std::fclose(fp) == 0 && written;
  if (!written) std::fprintf(stderr, " cannot write file %s \n", fileName);
  TAMRIX_ASSERT(written);
}

void Viskor_SaveViewImageToPPMFile(const char* fileName) {
  std::int32_t widthDc = 0, heightDc = 0;
  Viskor_GetViewRangeDc(&widthDc, &heightDc);
  // The factors are widened before they are multiplied, so the product is not formed in int32.
  std::vector<unsigned char> image(static_cast<std::size_t>(widthDc) *
                                   static_cast<std::size_t>(heightDc) * 3);
  Viskor_GetViewImage(image.data());
  viskor_utility::WriteImageToPPMFile(fileName, widthDc, heightDc, image.data());
}

// "P6\n", "<width> <height>\n", "255\n", then width x height x 3 bytes.
void Viskor_ReadImageFromPPMFile(const char* fileName, std::int32_t* widthDcPtr_OUT,
                                 std::int32_t* heightDcPtr_OUT,
                                 std::vector<unsigned char>* imagePtr_OUT) {
  std::FILE* fp = std::fopen(fileName, "rb");
  if (fp == NULL) std::fprintf(stderr, " file %s not found \n", fileName);
  TAMRIX_ASSERT(fp != NULL);
  char line[256] = "";
  // A missing line becomes an empty one, which then fails the comparison below like a wrong line
  // would.
  if (std::fgets(line, sizeof line, fp) == NULL) line[0] = '\0';
  TAMRIX_ASSERT(strcmp (line, "P6\n") == 0);
  if (std::fgets(line, sizeof line, fp) == NULL) line[0] = '\0';
  const char* text = line;
  std::int32_t widthDc = ReadSize(&text), heightDc = 0;
  if (*text == ' ') {
    ++text;
    heightDc = ReadSize(&text);
  }
  // Whatever follows the height must be just the line end. "640 480 255\n" leaves " 255\n", so
  // both sizes become 0 and the assertions below reject it.
  if (std::strcmp(text, "\n") != 0) widthDc = heightDc = 0;  // no other layout
  TAMRIX_ASSERT(0 < widthDc);
  TAMRIX_ASSERT(0 < heightDc);
  if (std::fgets(line, sizeof line, fp) == NULL) line[0] = '\0';
  TAMRIX_ASSERT(strcmp (line, "255\n") == 0);
  const std::int64_t imageBytes = std::int64_t{widthDc} * heightDc * 3;
  TAMRIX_ASSERT(imageBytes <= MAX_IMAGE_BYTES);
  imagePtr_OUT->assign(static_cast<std::size_t>(imageBytes), 0);
  const std::size_t rowBytes = static_cast<std::size_t>(widthDc) * 3;
  // The file's first row goes to the end of the buffer, undoing the flip of WriteImageToPPMFile,
  // so a saved image reads back in its original row order.
  for (std::int32_t row = heightDc - 1; row >= 0; --row) {
    const std::size_t nRead =
        std::fread(imagePtr_OUT->data() + rowBytes * static_cast<std::size_t>(row), 1, rowBytes, fp);
    TAMRIX_ASSERT(nRead == rowBytes);
  }
  std::fclose(fp);
  *widthDcPtr_OUT = widthDc;
  *heightDcPtr_OUT = heightDc;
}

namespace {

// Takes no arguments so that it can serve as a callback. The name is read when the callback runs,
// so it follows what the panel's string field holds.
void SaveViewImage() { Viskor_SaveViewImageToPPMFile(viskor_utility::ImageFileName); }

}  // namespace

// Each label call directly follows the Add call it belongs to, so the pairs must stay together.
void Viskor_SetPanelForSave() {
  Viskor_AddComment();
  Viskor_SetLabel("SAVE");
  Viskor_AddCallback(SaveViewImage, "Viskor_SaveViewImage");
  Viskor_SetLabel("save image");
  Viskor_AddString(viskor_utility::ImageFileName, "Viskor_ImageFileName",
                   viskor_utility::IMAGE_FILE_NAME_LENGTH);
  Viskor_SetLabel("file");
}
