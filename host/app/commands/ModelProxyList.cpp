// The doctor reports the system proxy exactly as the plug-in finds it, so the
// plug-in's own reader of the proxy list is compiled into vchost as well.
#include "../../../model/util/DetectSystemProxy.cpp"
