// Fuzz target: any stream of tokens through the whole headless calculator,
// with its invariants checked after every token.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compute/compute.h"
#include "display/display.h"
#include "face/face.h"
#include "frame/frame.h"
#include "platform/file_faults.h"
#include "fuzz/fuzz_support.h"
#include "program/program.h"
#include "tools/qkt/lib/qkt_tool.h"

namespace {

void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

void CheckInvariants()
{
    const FaceView face = CALC_InspectFace();
    Check(!(face.blueSelect && face.yellowSelect), "both plane flags set");
    const ComputeView compute = CALC_InspectCompute();
    Check(compute.stackLevel <= 20, "w_StackLevel above 20");
    Check(compute.parenLevel <= 11, "w_ParenLevel above 11");
    const ProgramView program = CALC_InspectProgram();
    Check(program.curLine <= program.maxLine, "current program line beyond the last");
    Check(program.maxLine <= 501, "program beyond its capacity");
    const DisplayView display = CALC_InspectDisplay();
    Check(display.szDisplay && std::memchr(display.szDisplay, 0, 220), "sz_Display not terminated");
    // The field after the ten registers: a store beyond them would land here.
    const Real angle = CALC_InspectFrame().profile->dAngleUnit;
    Check(angle == kAngleUnitDeg || angle == kAngleUnitRad || angle == kAngleUnitGrd, "angle factor overwritten");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qkt::KeysOptions options = qkt::fuzz::DecodeTokens(data, size);
    // A run may go through the whole program memory, but no input runs long.
    options.maxLines = 600;
    options.maxTotalLines = 1500;
    options.afterToken = CheckInvariants;
    options.composeScreen = false;
    options.directory = qkt::fuzz::Directory();
    // The file name dialog may be walked anywhere: nothing may be written.
    qkt::faults::Plan plan;
    plan.denyWrites = true;
    qkt::faults::arm(plan);
    qkt::RunKeys(options);
    qkt::faults::disarm();
    return 0;
}
