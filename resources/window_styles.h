// The style bits of windows and controls, as CreateWindow takes them and the
// dialog templates hold them. The platform declares them to its callers; they
// live here, below it, so that the templates use the same names.
#pragma once

#include <cstdint>

// Window styles.
constexpr std::uint32_t WS_OVERLAPPED = 0x00000000;
constexpr std::uint32_t WS_POPUP = 0x80000000;
constexpr std::uint32_t WS_CHILD = 0x40000000;
constexpr std::uint32_t WS_MINIMIZE = 0x20000000;
constexpr std::uint32_t WS_VISIBLE = 0x10000000;
constexpr std::uint32_t WS_DISABLED = 0x08000000;
constexpr std::uint32_t WS_CAPTION = 0x00C00000;
constexpr std::uint32_t WS_BORDER = 0x00800000;
constexpr std::uint32_t WS_VSCROLL = 0x00200000;
constexpr std::uint32_t WS_SYSMENU = 0x00080000;
constexpr std::uint32_t WS_GROUP = 0x00020000;
constexpr std::uint32_t WS_TABSTOP = 0x00010000;
constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000;

// Styles of the controls.
constexpr std::uint32_t BS_PUSHBUTTON = 0x00000000;
constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x00000001;
constexpr std::uint32_t BS_OWNERDRAW = 0x0000000B;
constexpr std::uint32_t SS_LEFT = 0x0000;
constexpr std::uint32_t SS_NOPREFIX = 0x0080;
constexpr std::uint32_t ES_LEFT = 0x0000;
constexpr std::uint32_t ES_AUTOHSCROLL = 0x0080;  // without it, no more text than the field shows
constexpr std::uint32_t LBS_NOTIFY = 0x0001;      // the parent hears of selections and double clicks
constexpr std::uint32_t LBS_SORT = 0x0002;        // items in order; bracketed ones ("[dir]") after the others
