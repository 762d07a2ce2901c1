/*
 * Tells redirect statuses from others; 300 and 304 do not count.
 */
#include "HttpStatus.h"

namespace korvex_sim {

bool HttpStatus::IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace korvex_sim
