// The settings record between runs: read at start (the file created with the
// defaults on a first start), the changed keys written back at the end.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include <strings.h>

#include "display/display.h"
#include "frame/calc_globals.h"
#include "frame/frame.h"
#include "frame/settings_text.h"
#include "platform/extensions.h"
#include "platform/files.h"

namespace {

std::string s_settingsPath;
bool s_settingsLost = false;
const char kSection[] = "qktcalc";

enum class Kind { Text, Real, Word };

struct Key {
    const char* name;
    Kind kind;
    std::size_t offset;   // of the field in tagPROFILE
    std::size_t size;     // text fields: their size
    int readBuffer;
};

#define FIELD(f) offsetof(tagPROFILE, f)
#define MEMORY(n) (offsetof(tagPROFILE, dMemory) + (n) * sizeof(Real))

// Every key, in the order in which it is read and written.
const Key kKeys[] = {
    {"BASEDISPLAY", Kind::Text, FIELD(szBaseDisplay), sizeof(tagPROFILE::szBaseDisplay), 5},
    {"MILLIERSIGN", Kind::Text, FIELD(szMillierSign), sizeof(tagPROFILE::szMillierSign), 2},
    {"DECIMALSIGN", Kind::Text, FIELD(szDecimalSign), sizeof(tagPROFILE::szDecimalSign), 2},
    {"LASTNUMBER", Kind::Real, FIELD(dLastNumber), 0, 200},
    {"0", Kind::Real, MEMORY(0), 0, 200},
    {"1", Kind::Real, MEMORY(1), 0, 200},
    {"2", Kind::Real, MEMORY(2), 0, 200},
    {"3", Kind::Real, MEMORY(3), 0, 200},
    {"4", Kind::Real, MEMORY(4), 0, 200},
    {"5", Kind::Real, MEMORY(5), 0, 200},
    {"6", Kind::Real, MEMORY(6), 0, 200},
    {"7", Kind::Real, MEMORY(7), 0, 200},
    {"8", Kind::Real, MEMORY(8), 0, 200},
    {"9", Kind::Real, MEMORY(9), 0, 200},
    {"ANGLEUNIT", Kind::Real, FIELD(dAngleUnit), 0, 200},
    {"BASESHIFT", Kind::Real, FIELD(dBaseShift), 0, 200},
    {"BASE", Kind::Real, FIELD(dBase), 0, 200},
    {"FIX", Kind::Word, FIELD(wFix), 0, 20},
    {"OLDFIX", Kind::Word, FIELD(wOldFix), 0, 20},
    {"MAXNUMBER", Kind::Word, FIELD(wMaxNumber), 0, 20},
    {"MAXDECIMAL", Kind::Word, FIELD(wMaxDecimal), 0, 20},
    {"MAXENTIER", Kind::Word, FIELD(wMaxEntier), 0, 20},
    {"BASEANGLE", Kind::Word, FIELD(wBaseAngle), 0, 20},
    {"OPEN", Kind::Word, FIELD(bOpen), 0, 20},
    {"ON", Kind::Word, FIELD(bOn), 0, 20},
    {"TUTUT", Kind::Word, FIELD(wPower), 0, 20},
    {"ECO", Kind::Word, FIELD(wEco), 0, 20},
    {"POSX", Kind::Word, FIELD(wPosX), 0, 20},
    {"POSY", Kind::Word, FIELD(wPosY), 0, 20},
    // Added later: a file without it reads as the fixed form.
    {"SCI", Kind::Word, FIELD(wSci), 0, 20},
};

#undef FIELD
#undef MEMORY

template <typename T>
T& At(tagPROFILE& p, const Key& k)
{
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(&p) + k.offset);
}
template <typename T>
const T& At(const tagPROFILE& p, const Key& k)
{
    return *reinterpret_cast<const T*>(reinterpret_cast<const char*>(&p) + k.offset);
}

char* TextAt(tagPROFILE& p, const Key& k)
{
    return reinterpret_cast<char*>(&p) + k.offset;
}
const char* TextAt(const tagPROFILE& p, const Key& k)
{
    return reinterpret_cast<const char*>(&p) + k.offset;
}

const char* FileName()
{
    return s_settingsPath.c_str();
}

// The text a key is written with. For a key missing from the file the
// default record gives its text, so the defaults live in one place.
void FormatKey(const tagPROFILE& p, const Key& k, char* text, std::size_t size)
{
    switch (k.kind) {
    case Kind::Text:
        std::snprintf(text, size, "%.*s", static_cast<int>(k.size), TextAt(p, k));
        break;
    case Kind::Real:
        CALC_FormatSetting(At<Real>(p, k), text, size);
        break;
    case Kind::Word:
        std::snprintf(text, size, "%d", static_cast<std::int16_t>(At<WORD>(p, k)));
        break;
    }
}

void ReadKey(const char* file, const Key& k, const tagPROFILE& defaults, tagPROFILE& into)
{
    char defaultText[64];
    FormatKey(defaults, k, defaultText, sizeof defaultText);
    char buffer[200];
    GetPrivateProfileString(kSection, k.name, defaultText, buffer, k.readBuffer, file);
    switch (k.kind) {
    case Kind::Text: {
        char* field = TextAt(into, k);
        std::strncpy(field, buffer, k.size - 1);
        field[k.size - 1] = '\0';
        break;
    }
    case Kind::Real:
        At<Real>(into, k) = CALC_ParseDecimal(buffer);
        break;
    case Kind::Word:
        At<WORD>(into, k) = static_cast<WORD>(CALC_ParseInteger(buffer));
        break;
    }
}

void WriteKey(const Key& k)
{
    char text[64];
    FormatKey(ProfileValue, k, text, sizeof text);
    WritePrivateProfileString(kSection, k.name, text, FileName());
}

bool Changed(const Key& k)
{
    switch (k.kind) {
    case Kind::Text:
        return std::strncmp(TextAt(ProfileValue, k), TextAt(ProfileFile, k), k.size) != 0;
    case Kind::Real: {
        // Every bit of the value counts, but +0 and -0 are the same number.
        const Real a = At<Real>(ProfileValue, k);
        const Real b = At<Real>(ProfileFile, k);
        if (a == 0 && b == 0) return false;
        return !a.SameBits(b);
    }
    case Kind::Word:
        return At<WORD>(ProfileValue, k) != At<WORD>(ProfileFile, k);
    }
    return false;
}

// A write that failed loses the values of the session: said on the terminal
// and in a box, never silently.
void ReportLostSettings(const char* reason)
{
    // Once: a write about a second after each change fails again and again.
    if (s_settingsLost) return;
    s_settingsLost = true;
    const std::string text = "The settings could not be written to " + s_settingsPath + " (" + reason + ").";
    std::fprintf(stderr, "QKT Calc: %s\n", text.c_str());
    MessageBox(0, text.c_str(), "Warning QKT Calc", MB_OK | MB_ICONEXCLAMATION);
}

// A file that is there but cannot be read (a pipe, a device, a directory,
// one far too large) is no settings file: the session starts from the
// defaults and writes nothing over it.
void ReportUnreadableSettings(const char* reason)
{
    s_settingsLost = true;
    std::fprintf(stderr, "QKT Calc: The settings file %s cannot be read (%s): starting with the defaults, "
                 "and nothing is saved to it.\n", s_settingsPath.c_str(), reason);
    s_settingsPath.clear();
}

bool HasOurSection(const char* file)
{
    // A list cut to fit fills the buffer to its last two bytes: read it again, larger.
    std::string names(4096, '\0');
    int n = 0;
    while ((n = GetPrivateProfileString(nullptr, nullptr, "", names.data(), static_cast<int>(names.size()), file)) ==
           static_cast<int>(names.size()) - 2)
        names.resize(names.size() * 2);
    for (const char* name = names.data(); name < names.data() + n; name += std::strlen(name) + 1)
        if (strcasecmp(name, kSection) == 0) return true;
    return false;
}

// A first start (no file, or no section of ours in it) and a BASEDISPLAY
// beginning with 'z' take the defaults, which are then written; a key
// missing from a file of ours takes its default alone.
bool TakesDefaults(const char* file, const tagPROFILE& defaults,
                   char (&baseDisplay)[sizeof tagPROFILE::szBaseDisplay])
{
    const char* missing = HasOurSection(file) ? defaults.szBaseDisplay : "z";
    GetPrivateProfileString(kSection, "BASEDISPLAY", missing, baseDisplay, sizeof baseDisplay, file);
    return baseDisplay[0] == 'z';
}

// The file made now takes the user's signs; one of ours keeps its own.
void TakeUserSigns()
{
    const qkt::NumberSigns signs = qkt::platform_number_signs();
    if (!signs.decimal || !signs.thousands) return;
    ProfileValue.szDecimalSign[0] = signs.decimal;
    ProfileValue.szDecimalSign[1] = 0;
    ProfileValue.szMillierSign[0] = signs.thousands;
    ProfileValue.szMillierSign[1] = 0;
}

// A value the calculator cannot show or work with (a file edited by hand, a
// bad disk) takes its key's default, said once on the terminal when tell.
class RangeCheck {
public:
    explicit RangeCheck(bool tell) : tell_(tell) {}

    void word(const char* key, WORD& field, WORD low, WORD high, WORD fallback)
    {
        if (field >= low && field <= high) return;
        say(key, std::to_string(static_cast<std::int16_t>(field)), std::to_string(fallback));
        field = fallback;
    }
    void flag(const char* key, std::int16_t& field, std::int16_t high, std::int16_t fallback)
    {
        if (field >= 0 && field <= high) return;
        say(key, std::to_string(field), std::to_string(fallback));
        field = fallback;
    }
    void real(const char* key, Real& field, Real fallback)
    {
        char was[64], now[64];
        CALC_FormatSetting(field, was, sizeof was);
        CALC_FormatSetting(fallback, now, sizeof now);
        say(key, was, now);
        field = fallback;
    }

private:
    void say(const char* key, const std::string& was, const std::string& now)
    {
        if (tell_)
            std::fprintf(stderr, "QKT Calc: %s: %s=%s is out of range; taking %s\n", s_settingsPath.c_str(), key,
                         was.c_str(), now.c_str());
    }
    bool tell_;
};

const CalcBaseMode* BaseModeOf(Real base)
{
    for (const CalcBaseMode& m : kCalcBaseModes)
        if (m.base == base) return &m;
    return nullptr;
}

void CheckRanges(tagPROFILE& p, const tagPROFILE& defaults, bool tell)
{
    RangeCheck check(tell);
    const CalcBaseMode* mode = BaseModeOf(p.dBaseShift);
    if (!mode) {
        check.real("BASESHIFT", p.dBaseShift, defaults.dBaseShift);
        mode = BaseModeOf(p.dBaseShift);
    }
    // The weight of the next digit: a power of the base, reset by each entry.
    if (!(qkt::IsFinite(p.dBase) && p.dBase > 0)) check.real("BASE", p.dBase, p.dBaseShift);
    check.word("FIX", p.wFix, 0, 9, mode->base == 10 ? defaults.wFix : 1);
    check.word("OLDFIX", p.wOldFix, 0, 9, defaults.wOldFix);
    check.word("MAXNUMBER", p.wMaxNumber, 1, mode->maxNumber, mode->maxNumber);
    check.word("MAXDECIMAL", p.wMaxDecimal, 0, mode->maxDecimal, mode->maxDecimal);
    check.word("MAXENTIER", p.wMaxEntier, 1, mode->maxEntier, mode->maxEntier);
    check.word("BASEANGLE", p.wBaseAngle, 0, 2, defaults.wBaseAngle);
    // The unit shown is the unit computed in.
    const Real units[] = {kAngleUnitDeg, kAngleUnitRad, kAngleUnitGrd};
    if (p.dAngleUnit != units[p.wBaseAngle]) check.real("ANGLEUNIT", p.dAngleUnit, units[p.wBaseAngle]);
    check.flag("OPEN", p.bOpen, 1, defaults.bOpen);
    check.flag("ON", p.bOn, 2, defaults.bOn);
    if (p.wPower != 0xFFFF) check.word("TUTUT", p.wPower, 0, defaults.wPower, defaults.wPower);
    check.word("ECO", p.wEco, 0, defaults.wEco, defaults.wEco);
    check.word("SCI", p.wSci, 0, 1, defaults.wSci);
}

void ReadSettings(const tagPROFILE& defaults)
{
    const bool made = !HasOurSection(FileName());
    if (TakesDefaults(FileName(), defaults, ProfileValue.szBaseDisplay)) {
        ProfileValue.szBaseDisplay[0] = defaults.szBaseDisplay[0];
        if (made) TakeUserSigns();
        CALC_ForcePrivateProfileValue();
    }
    for (const Key& k : kKeys) ReadKey(FileName(), k, defaults, ProfileValue);
    CheckRanges(ProfileValue, defaults, true);
}

}  // namespace

void CALC_SetSettingsFile(const char* path)
{
    // Fixed now: a relative name stays where it was given, wherever the
    // file name dialog goes later.
    s_settingsPath = path && *path ? qkt::AbsolutePath(path) : "";
}

void CALC_ForcePrivateProfileValue()
{
    if (s_settingsPath.empty()) return;
    SetCursor(LoadCursor(0, "IDC_WAIT"));
    {
        qkt::ProfileBatch batch(FileName());
        for (const Key& k : kKeys) WriteKey(k);
    }
    SetCursor(LoadCursor(0, "IDC_ARROW"));
}

void CALC_GetPrivateProfileValue()
{
    if (!s_settingsPath.empty()) {
        SetCursor(LoadCursor(0, "IDC_WAIT"));
        const tagPROFILE defaults = CALC_DefaultProfile();
        // What saves killed in a former run left beside it.
        qkt::RemoveStaleTemporaries(FileName());
        {
            // One reading of the file for every key; the defaults of a first
            // start are written when the batch ends.
            qkt::ProfileBatch batch(FileName());
            if (!batch.failure().empty()) {
                ReportUnreadableSettings(batch.failure().c_str());
                ProfileValue = defaults;
            } else {
                ReadSettings(defaults);
            }
        }
        SetCursor(LoadCursor(0, "IDC_ARROW"));
    }
    ProfileFile = ProfileValue;
}

tagPROFILE CALC_PeekPrivateProfileValue(const char* path)
{
    const tagPROFILE defaults = CALC_DefaultProfile();
    tagPROFILE values = defaults;
    if (path && *path) {
        const std::string file = qkt::AbsolutePath(path);
        qkt::ProfileBatch batch(file.c_str());
        char baseDisplay[sizeof values.szBaseDisplay];
        if (batch.failure().empty() && !TakesDefaults(file.c_str(), defaults, baseDisplay))
            for (const Key& k : kKeys) ReadKey(file.c_str(), k, defaults, values);
        CheckRanges(values, defaults, false);
    }
    return values;
}

namespace {

// The changed keys written; false when that failed (and was said).
bool WriteChangedKeys()
{
    if (!CALC_ProfileChanged()) return true;
    qkt::ProfileBatch batch(FileName());
    for (const Key& k : kKeys)
        if (Changed(k)) WriteKey(k);
    if (batch.write()) return true;
    ReportLostSettings(batch.failure().c_str());
    return false;
}

}  // namespace

void CALC_WritePrivateProfileValue()
{
    if (s_settingsPath.empty()) return;
    SetCursor(LoadCursor(0, "IDC_WAIT"));
    WriteChangedKeys();
    SetCursor(LoadCursor(0, "IDC_ARROW"));
}

bool CALC_ProfileChanged()
{
    if (s_settingsPath.empty()) return false;
    for (const Key& k : kKeys)
        if (Changed(k)) return true;
    return false;
}

bool CALC_ProfileChangedBeyondPowerTick()
{
    if (s_settingsPath.empty()) return false;
    for (const Key& k : kKeys) {
        // The tick counts them down; a new battery or a key sets them up again.
        const bool countedDown = (k.offset == offsetof(tagPROFILE, wPower) || k.offset == offsetof(tagPROFILE, wEco)) &&
                                 At<WORD>(ProfileValue, k) < At<WORD>(ProfileFile, k);
        if (!countedDown && Changed(k)) return true;
    }
    return false;
}

void CALC_KeepPrivateProfileValue()
{
    // What is written is now what the file holds: the next write is of
    // what changes after it.
    if (!s_settingsPath.empty() && WriteChangedKeys()) ProfileFile = ProfileValue;
}

bool CALC_SettingsWereLost()
{
    return s_settingsLost;
}

void CALC_ResetSettingsFile()
{
    s_settingsPath.clear();
    s_settingsLost = false;
}
