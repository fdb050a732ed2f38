#pragma once
// The moment a user stops waiting for a program: its first window painted.
// When the environment variable VZ_AVISA_PINTURA_FD names an open file
// descriptor, the first time a window has been painted one byte is written to
// it and the process ends there. The start-up benchmark starts each program
// so; otherwise nothing changes.
class QCoreApplication;

namespace vz::platform {

inline constexpr const char* kVariavelAvisaPintura = "VZ_AVISA_PINTURA_FD";

void avisaPrimeiraPintura(QCoreApplication& app);

}  // namespace vz::platform
