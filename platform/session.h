// What the platform holds from platform_start to platform_stop. Each area of
// the platform (windows, queue, input, GDI, screen …) keeps its state in an
// Area record declared next to the file that owns it. Every Area links
// itself into one list as the program starts, so that platform_stop brings
// all of them back to their first value with one reset. Internal to platform/.
#pragma once

#include <cstdint>

#include "platform/automation.h"
#include "platform/backend.h"

namespace qkt::detail {

class AreaLink {
public:
    AreaLink(const AreaLink&) = delete;
    AreaLink& operator=(const AreaLink&) = delete;

protected:
    AreaLink();
    ~AreaLink() = default;

private:
    virtual void reset() = 0;
    friend void ResetAreas();
    AreaLink* next_;
};

template <class T>
class Area final : AreaLink {
public:
    T* operator->() { return &value_; }
    T& operator*() { return value_; }

private:
    void reset() override { value_ = T{}; }
    T value_{};
};

// Every Area back to its first value.
void ResetAreas();

// The back-end and the automation the platform was started with.
struct Session {
    Backend* backend = nullptr;
    Automation* automation = nullptr;
    bool ending = false;  // the session ends: nothing waits for an answer
};
extern Area<Session> g_session;

std::uint64_t Now();  // the back-end's clock, 0 without one

}  // namespace qkt::detail
