/*
 * Loads a sample file into a SampleGroup, checking as it goes. The count is read first and sizes
 * the three parallel arrays, then each record is read straight into its slot. The group must be
 * empty on entry and the elements already loaded.
 */
#include "sample_file.hpp"

#include "tamrixlib/lib/tamrix_assert.hpp"
#include "viewers/base/text_file.hpp"

namespace {

// The record's index, or -1 when it is missing or incomplete.
std::int32_t ReadSampleRecord(ViewerTextFile* file, Coord3* p_OUT, std::int32_t* elementId_OUT,
                              Barycentric* L_OUT) {
  // No loop index equals -1, so an incomplete record fails the caller's index check.
  std::int32_t sampleId = -1;
  bool complete = file->ReadInteger(&sampleId);
  // Once a read fails, && skips the remaining ones.
  for (double& x : *p_OUT) complete = complete && file->ReadReal(&x);
  complete = complete && file->ReadInteger(elementId_OUT);
  for (double& Lk : *L_OUT) complete = complete && file->ReadReal(&Lk);
  return complete ? sampleId : -1;
}

}  // namespace

void ReadSampleFile(const char* fileName, const TetrahedronTable& elements, SampleGroup* samples) {
  const std::int32_t NElements = elements.NElements;
  std::int32_t& NSamples = samples->NSamples;
  TAMRIX_ASSERT(0 < NElements);
  TAMRIX_ASSERT(NSamples == 0);
  ViewerTextFile file(fileName);
  // NSamples refers into the group; -1 makes a failed read of the count fail the next check.
  NSamples = -1;
  file.ReadInteger(&NSamples);
  TAMRIX_ASSERT(0 < NSamples);
  TAMRIX_ASSERT(NSamples <= MAX_SAMPLES);
  const auto n = static_cast<std::size_t>(NSamples);
  samples->Sample_coord.assign(n, {});
  samples->Sample_elementId.assign(n, -1);
  samples->Sample_L.assign(n, {});
  for (std::int32_t iSample = 0; iSample < NSamples; ++iSample) {
    const auto i = static_cast<std::size_t>(iSample);
    std::int32_t elementId = -1;
    const std::int32_t sampleId =
        ReadSampleRecord(&file, &samples->Sample_coord[i], &elementId, &samples->Sample_L[i]);
    TAMRIX_ASSERT(sampleId == iSample);
    TAMRIX_ASSERT(0 <= elementId || elementId == -1);
    TAMRIX_ASSERT(elementId < NElements);
    samples->Sample_elementId[i] = elementId;
  }
}
