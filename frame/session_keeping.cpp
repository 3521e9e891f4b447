// What a crash or a lost session would take is kept while the calculator
// runs: about a second after a change the changed settings are written, and
// a program not saved goes to a recovery file, which the next start offers
// back. Once the program is saved or discarded the recovery file goes.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "frame/calc_globals.h"
#include "frame/frame.h"
#include "platform/files.h"
#include "program/program.h"

namespace {

constexpr UINT kKeepDelayMs = 1000;

std::string s_recoveryPath;
// What the recovery file holds ("" for no file); s_keeping: the keeping is on.
std::string s_kept;
bool s_keeping = false;
UINT s_timer = 0;  // the timer of the next keeping, 0 while none is due
DWORD s_lastKept = 0;  // GetTickCount of the last keeping

// The program as the recovery file is to hold it: "" when there is nothing
// to keep (saved, cleared or the top line alone).
std::string ProgramToKeep()
{
    if (b_Saved || w_IdxMaxPrgLine == 0) return "";
    return CALC_PrgFileContents();
}

void KeepProgram()
{
    if (s_recoveryPath.empty()) return;
    const std::string program = ProgramToKeep();
    if (program == s_kept) return;
    if (program.empty()) {
        qkt::RemoveFile(s_recoveryPath.c_str());
        s_kept.clear();
    } else if (qkt::ReplaceFileAtomically(s_recoveryPath.c_str(), program)) {
        s_kept = program;
    } else {
        std::fprintf(stderr, "QKT Calc: the unsaved program could not be kept in %s (%s)\n", s_recoveryPath.c_str(),
                     std::strerror(errno));
        s_kept = program;  // said once, tried again after the next change
    }
}

void KeepTimer(HWND, UINT, UINT, DWORD)
{
    KillTimer(0, s_timer);
    s_timer = 0;
    CALC_KeepSession();
}

// A running program changes registers and the program with no message loop
// of ours turning: what it changed is kept once a second while it runs (the
// timer's check costs a line nothing; the comparison waits for the timer).
void KeepWhileRunning()
{
    if (!s_timer) s_timer = SetTimer(0, 0, kKeepDelayMs, KeepTimer);
}

}  // namespace

void CALC_SetRecoveryFile(const char* path)
{
    s_keeping = true;
    CALC_SetRunStepHook(KeepWhileRunning);
    s_recoveryPath = path && *path ? qkt::AbsolutePath(path) : "";
    s_kept.clear();
}

void CALC_KeepSession()
{
    if (!s_keeping) return;
    s_lastKept = GetTickCount();
    CALC_KeepPrivateProfileValue();
    KeepProgram();
}

void CALC_KeepSessionSoon(bool byTimer)
{
    if (!s_keeping) return;
    // A kept program that was saved or cleared goes at once: a crash in the
    // next second must not have it offered back.
    if (!s_kept.empty() && ProgramToKeep().empty()) KeepProgram();
    if (s_timer) return;
    // The power tick's counters alone wake no write: an idle calculator that
    // is on would write to the disk every 15 s. They go with the next other
    // change, the power-off their countdown ends in, or the close.
    if (!CALC_ProfileChangedBeyondPowerTick() && (s_recoveryPath.empty() || ProgramToKeep() == s_kept)) return;
    // A change a timer made (the power-off) is no burst of keys to wait out:
    // kept in the same wake-up.
    if (byTimer && GetTickCount() - s_lastKept >= kKeepDelayMs) {
        CALC_KeepSession();
        return;
    }
    s_timer = SetTimer(0, 0, kKeepDelayMs, KeepTimer);
}

void CALC_DiscardRecovery()
{
    if (s_recoveryPath.empty()) return;
    qkt::RemoveFile(s_recoveryPath.c_str());
    s_kept.clear();
}

namespace {

HWND s_offerOwner = 0;
UINT s_offerTimer = 0;

void Offer(HWND owner)
{
    if (::access(s_recoveryPath.c_str(), F_OK) != 0) return;
    const int answer = MessageBox(owner,
                                  "A program was not saved when QKT Calc last ended; it was kept.\n"
                                  "Load it back ?",
                                  kBoxCaption, MB_YESNO | MB_ICONQUESTION);
    if (answer == IDYES && CALC_LOADPRGM(owner, s_recoveryPath.c_str())) {
        // Still unsaved: it stays in the recovery file until it is saved or discarded.
        b_Saved = 0;
        s_kept = ProgramToKeep();
        return;
    }
    CALC_DiscardRecovery();
}

void OfferTimer(HWND, UINT, UINT, DWORD)
{
    KillTimer(0, s_offerTimer);
    s_offerTimer = 0;
    if (IsWindow(s_offerOwner)) Offer(s_offerOwner);
}

}  // namespace

void CALC_OfferRecovery(HWND owner)
{
    if (s_recoveryPath.empty()) return;
    // What saves killed in a former run left beside the recovery file and
    // in the folder the program files are saved to first.
    qkt::RemoveStaleProgramTemporaries(s_recoveryPath.substr(0, s_recoveryPath.rfind('/') + 1).c_str());
    qkt::RemoveStaleProgramTemporaries(qkt::CurrentDirectory().c_str());
    // From the message loop, once the calculator is on the screen and takes input.
    s_offerOwner = owner;
    s_offerTimer = SetTimer(0, 0, 1, OfferTimer);
}

void CALC_ResetSessionKeeping()
{
    s_recoveryPath.clear();
    s_kept.clear();
    s_keeping = false;
    CALC_SetRunStepHook(nullptr);
    s_timer = 0;
    s_lastKept = 0;
    s_offerOwner = 0;
    s_offerTimer = 0;
}
