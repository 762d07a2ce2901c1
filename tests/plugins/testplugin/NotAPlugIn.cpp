// A shared library that exports no GetPlugIn: the loader must refuse it.
extern "C" __attribute__((visibility("default"))) int NotAPlugInMarker() { return 42; }
