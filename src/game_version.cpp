// The application version, shown in menus and crash reports.
namespace grusk {
const char* ApplicationVersion() {
    return GRUSK_VERSION;
}
}  // namespace grusk
