#include "platform/backend.h"

namespace qkt {

void platform_busy_step()
{
    if (Backend* backend = platform_backend()) backend->busy_step();
}

}  // namespace qkt
