// A library the held-files tests load from a program folder of their own.
#ifdef _WIN32
#define XYLP_PROBE_EXPORT __declspec(dllexport)
#else
#define XYLP_PROBE_EXPORT __attribute__((visibility("default")))
#endif

extern "C" XYLP_PROBE_EXPORT int xylpHeldProbe() { return 42; }
