// Placeholder translation unit so the control library builds before its control class lands.
namespace tavrel {
int controlLibraryVersion() { return 1; }
}  // namespace tavrel
