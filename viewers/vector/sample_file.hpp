// The sample file: NSamples, then per sample its index, x y z, the element
// that holds it (0-based into the element file, -1 for none) and L0..L3 in
// it, records "%d %lf %lf %lf %d %lf %lf %lf %lf". Any L's are accepted.
#pragma once

#include <cstdint>

#include "sample_group.hpp"

inline constexpr std::int32_t MAX_SAMPLES = 1'000'000;

// "0 < NElements" (the element file is read first), "NSamples == 0",
// "fp != NULL", "0 < NSamples", "NSamples <= MAX_SAMPLES", per record
// "sampleId == iSample" (a missing or cut-short record fails it too),
// "0 <= elementId || elementId == -1", "elementId < NElements".
void ReadSampleFile(const char* fileName, const TetrahedronTable& elements, SampleGroup* samples);
