// The calculator's own protocol: the private messages its windows send each
// other, the system-command ids of the main window, the timer ids, the key
// ids of the face and the control ids of the file name dialog. Stored program lines and program files hold these numbers,
// so the values never change. A leaf: it includes nothing of ours.
#pragma once

#include <cstdint>

namespace protocol_detail {
// The first message number an application may define for itself.
constexpr unsigned kUserBase = 0x0400;
}  // namespace protocol_detail

// ---- Key messages, to the key master ------------------------------------------
constexpr unsigned kMsgShift = protocol_detail::kUserBase + 200;   // wParam kBlueShift / kYellowShift
constexpr unsigned kMsgDigit = protocol_detail::kUserBase + 201;   // wParam the digit 0..kLargestDigit
constexpr unsigned kMsgBlack = protocol_detail::kUserBase + 202;   // wParam a black-plane code
constexpr unsigned kMsgBlue = protocol_detail::kUserBase + 203;    // wParam a blue-plane code
constexpr unsigned kMsgYellow = protocol_detail::kUserBase + 204;  // wParam a yellow-plane code

// ---- Program messages, to the display -------------------------------------------
constexpr unsigned kMsgTitle = protocol_detail::kUserBase + 210;        // lParam the program name
constexpr unsigned kMsgProgramMode = protocol_detail::kUserBase + 211;  // toggles program mode
constexpr unsigned kMsgShowText = protocol_detail::kUserBase + 212;     // lParam a line's text
constexpr unsigned kMsgRunning = protocol_detail::kUserBase + 213;      // wParam 1 running, 0 stopped
constexpr unsigned kMsgTestZero = protocol_detail::kUserBase + 223;
constexpr unsigned kMsgTestLessEqual = protocol_detail::kUserBase + 224;

// ---- Error and status messages, to the key master ------------------------------
constexpr unsigned kMsgErrorFunc = protocol_detail::kUserBase + 214;
constexpr unsigned kMsgErrorStat = protocol_detail::kUserBase + 215;
constexpr unsigned kMsgErrorLabel = protocol_detail::kUserBase + 216;
constexpr unsigned kMsgTooBig = protocol_detail::kUserBase + 217;
constexpr unsigned kMsgOverflow = protocol_detail::kUserBase + 218;
constexpr unsigned kMsgErrorFull = protocol_detail::kUserBase + 219;
constexpr unsigned kMsgErrorSub = protocol_detail::kUserBase + 220;
constexpr unsigned kMsgWorking = protocol_detail::kUserBase + 221;   // " running     "
constexpr unsigned kMsgAccepted = protocol_detail::kUserBase + 222;  // a calculation was taken
constexpr unsigned kMsgFirstStatus = kMsgErrorFunc;
constexpr unsigned kMsgLastStatus = kMsgAccepted;

// ---- Requests to the compute window ----------------------------------------------
constexpr unsigned kMsgResetStack = protocol_detail::kUserBase + 250;
constexpr unsigned kMsgNewOperand = protocol_detail::kUserBase + 251;
constexpr unsigned kMsgStore = protocol_detail::kUserBase + 253;   // wParam the store operator
constexpr unsigned kMsgRecall = protocol_detail::kUserBase + 254;
constexpr unsigned kMsgOneOp = protocol_detail::kUserBase + 255;   // wParam a command code
constexpr unsigned kMsgTwoOp = protocol_detail::kUserBase + 256;   // wParam a command code
constexpr unsigned kMsgAngle = protocol_detail::kUserBase + 257;   // wParam kCodeDeg .. kCodeGrd
constexpr unsigned kMsgComputeTestZero = protocol_detail::kUserBase + 258;
constexpr unsigned kMsgComputeTestLessEqual = protocol_detail::kUserBase + 259;

// ---- To the face ---------------------------------------------------------------
constexpr unsigned kMsgLockKeys = protocol_detail::kUserBase + 270;    // wParam 0 locks
constexpr unsigned kMsgUnlockKeys = protocol_detail::kUserBase + 271;  // wParam 0 unlocks

// ---- To the magnifier ------------------------------------------------------------
constexpr unsigned kMsgZoomShow = protocol_detail::kUserBase + 280;
constexpr unsigned kMsgZoomFollow = protocol_detail::kUserBase + 281;  // posted
constexpr unsigned kMsgZoomHide = protocol_detail::kUserBase + 282;

// To the program window from tools: a running program stops after its line,
// as the clear key in a run stops it.
constexpr unsigned kMsgStopRun = protocol_detail::kUserBase + 290;

// The largest digit of kMsgDigit: F in base 16.
constexpr std::uint16_t kLargestDigit = 15;

// The wParam of kMsgShift.
constexpr std::uint16_t kBlueShift = 390;
constexpr std::uint16_t kYellowShift = 391;

// ---- System commands of the main window ----------------------------------------
constexpr unsigned kSysOpen = 2000;   // the cover is closed: open it
constexpr unsigned kSysCover = 2001;  // the cover is open: close it
constexpr unsigned kSysAbout = 2002;
constexpr unsigned kSysHelpIndex = 2010;
constexpr unsigned kSysHelpKeyboard = 2011;
constexpr unsigned kSysHelpCommands = 2012;
constexpr unsigned kSysHelpProcedures = 2013;
constexpr unsigned kSysHelpUsing = 2014;
constexpr unsigned kSysLoad = 2020;
constexpr unsigned kSysSave = 2021;
// After the system menu's first items: the clipboard and a new battery.
constexpr unsigned kSysCopy = 2030;
constexpr unsigned kSysPaste = 2031;
constexpr unsigned kSysNewBattery = 2032;

// ---- Timers ---------------------------------------------------------------------
constexpr unsigned kTimerNotice = 500;     // main window: the start-up notice closes
constexpr unsigned kTimerFreeze = 500;     // display: end of the overflow text and of SHOW
constexpr unsigned kTimerRun = 501;        // display: blinking program annunciator
constexpr unsigned kTimerPower = 502;      // display: economy and power counters
constexpr unsigned kTimerLowPower = 503;   // display: blinking low-power annunciator

// ---- Key ids: the control ids of the face's keys -------------------------------
constexpr int kKeyDigit0 = 3000;  // the digits 0..9 are 3000..3009
constexpr int kKeyDigit9 = 3009;
constexpr int kKeySqrt = 3010;
constexpr int kKeyExp = 3011;
constexpr int kKeyLn = 3012;
constexpr int kKeyPower = 3013;
constexpr int kKeyReciprocal = 3014;
constexpr int kKeySum = 3015;
constexpr int kKeyAdd = 3016;
constexpr int kKeyBackspace = 3017;
constexpr int kKeyBlue = 3018;
constexpr int kKeyClear = 3019;
constexpr int kKeyCos = 3020;
constexpr int kKeyCloseParen = 3021;
constexpr int kKeyDivide = 3022;
constexpr int kKeyEquals = 3023;
constexpr int kKeyInput = 3024;
constexpr int kKeySubtract = 3025;
constexpr int kKeyMultiply = 3026;
constexpr int kKeyOpenParen = 3027;
constexpr int kKeyPoint = 3028;
constexpr int kKeyChangeSign = 3029;
constexpr int kKeyRecall = 3030;
constexpr int kKeyRunStop = 3031;
constexpr int kKeySin = 3032;
constexpr int kKeyStore = 3033;
constexpr int kKeyTan = 3034;
constexpr int kKeyXeq = 3035;
constexpr int kKeyYellow = 3036;
constexpr int kKeyFirst = kKeyDigit0;
constexpr int kKeyLast = kKeyYellow;
constexpr int kKeyCount = kKeyLast - kKeyFirst + 1;

// ---- Control ids of the file name dialog ----------------------------------------
constexpr int kFileNameLabel = 400;  // "File &Name:"
constexpr int kFileName = 401;       // the name field
constexpr int kFileListLabel = 402;  // "&Files in"
constexpr int kFileDirectory = 403;  // the current directory
constexpr int kFileList = 404;       // the files of the pattern and the directories
