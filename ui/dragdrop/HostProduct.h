// Which product the host is: InDesign or InCopy.
#pragma once

// True in InDesign (and in a host that runs as any product): the product
// byte of the host's locale is 0x02 or 0xFF. False in InCopy. Any thread.
bool HostIsInDesign();
