// The switches, counts and list positions that one control-file reader
// gives and later readers take. Both programs' control-file drivers hold
// one of these and call the readers with its members in the same form.
#pragma once

namespace control {

struct ReaderSwitches {
  bool compressible = false;  // model: the flow is not "incompressible"
  bool ke = false;            // model: TRBMDL is "KE"
  bool rsm = false;           // model: TRBMDL is "RSM"
  bool two_phase = false;     // Eul2ph: EULER2PH is 1
  bool scalar = false;        // scalar: the scalar list is not empty
  // Species count: the solver's build-time count, or the sizes group's.
  int NCOMP = 0;
  // Extra transported quantities: the solver's build-time count, or the
  // preprocessor's count from the model group; the scalar reader replaces
  // it by the length of the scalar list.
  int NRANS = 0;
  // Scalar-list positions of "K", "eps", "alph1" and "alph2" (0 when absent).
  int ip_k = 0;
  int ip_eps = 0;
  int ip_alph1 = 0;
  int ip_alph2 = 0;
  bool has_firewall = false;  // boundary: a "firewall" group was read
};

}  // namespace control
