// The sanitizer build's leak check ignores fontconfig in this test program, as it does for pdc
// itself (tools/pdc/lsan.supp): librsvg's text layout starts fontconfig for the promotion
// pictures' lettering, and fontconfig keeps its configuration and font cache for the life of the
// process by design. Without the leak checker this hook is never called.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
