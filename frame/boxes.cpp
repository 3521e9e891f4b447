// The notice box (modeless for 10 seconds at every start, modal before the
// about box later) and the about box with the version number.
#include "frame/calc_globals.h"
#include "frame/frame.h"

namespace {

const char sz_VersionNumber[10] = "02.00";

struct BoxPicture {
    const char* name;
    PictureErrorLines lines;
};

const BoxPicture kLicence = {"LICENCE", {928, 929, 930, 931, kModuleFrame}};
const BoxPicture kAbout = {"ABOUTBMPCL", {867, 868, 869, 870, kModuleFrame}};

// A box opens centred over the calculator, wherever that was moved; one
// that would leave the screen there is moved onto it by MoveWindow.
POINT CentredOverCalculator(int width, int height)
{
    RECT calculator{0, 0, 0, 0};
    GetWindowRect(h_CALCWnd, &calculator);
    return POINT{(calculator.left + calculator.right - width) / 2, (calculator.top + calculator.bottom - height) / 2};
}

void PaintBox(HWND hDlg, const BoxPicture& box, bool withVersion)
{
    PAINTSTRUCT ps;
    HDC hDC = BeginPaint(hDlg, &ps);
    {
        const MemoryPicture picture(hDC, box.name, &box.lines);
        // Sized, but left where it was placed.
        RECT place;
        GetWindowRect(hDlg, &place);
        MoveWindow(hDlg, place.left, place.top, picture.Width() + 2, picture.Height() + 2, FALSE);
        picture.Draw(hDC);
        if (withVersion) {
            SetBkColor(hDC, RGB(192, 192, 192));
            SetTextColor(hDC, RGB(0, 0, 255));
            HGDIOBJ oldFont = SelectObject(hDC, GetStockObject(ANSI_VAR_FONT));
            TextOut(hDC, 107, 412, sz_VersionNumber, 5);
            SelectObject(hDC, oldFont);
            SetBkColor(hDC, RGB(255, 255, 255));
            SetTextColor(hDC, RGB(0, 0, 0));
        }
    }
    EndPaint(hDlg, &ps);
}

// The box takes the place and size of its picture before its first paint, so
// that the first paint covers the whole picture.
void PlaceBox(HWND hDlg, const BoxPicture& box)
{
    int width = 0, height = 0;
    if (!CALC_PictureSize(box.name, &width, &height)) return;
    const POINT at = CentredOverCalculator(width + 2, height + 2);
    MoveWindow(hDlg, at.x, at.y, width + 2, height + 2, FALSE);
}

}  // namespace

BOOL CALC_Licence(HWND hDlg, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        PlaceBox(hDlg, kLicence);
        return TRUE;
    case WM_PAINT:
        PaintBox(hDlg, kLicence, false);
        return FALSE;
    case WM_COMMAND:
        if (wParam != IDOK && wParam != IDCANCEL) return TRUE;
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        if (h_CALCWndLicence) {
            DestroyWindow(h_CALCWndLicence);
            h_CALCWndLicence = 0;
        } else {
            EndDialog(hDlg, 1);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CALC_About(HWND hDlg, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        PlaceBox(hDlg, kAbout);
        return TRUE;
    case WM_PAINT:
        PaintBox(hDlg, kAbout, true);
        return FALSE;
    case WM_COMMAND:
        if (wParam != IDOK && wParam != IDCANCEL) return TRUE;
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        EndDialog(hDlg, 1);
        return TRUE;
    default:
        return FALSE;
    }
}

void CALC_AboutCommand(HWND hWnd)
{
    if (!h_CALCWndLicence) DialogBox(h_CALCInst, "LICENCEBOX", hWnd, CALC_Licence);
    DialogBox(h_CALCInst, "ABOUTBOX", hWnd, CALC_About);
}
