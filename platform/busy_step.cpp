/*
 * Passes one computation step on to the automation, when one exists.
 */
#include "platform/automation.h"
#include "platform/extensions.h"

namespace qkt {

void platform_busy_step()
{
    if (Automation* automation = platform_automation()) automation->busy_step();
}

}  // namespace qkt
