// Sanitizer settings built into the test binaries (ctest cannot pass them through discovery).
extern "C" __attribute__((visibility("default"), used)) const char *__asan_default_options()
{
    return "detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1";
}
extern "C" __attribute__((visibility("default"), used)) const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
extern "C" __attribute__((visibility("default"), used)) const char *__tsan_default_options()
{
    return "halt_on_error=1:second_deadlock_stack=1:suppressions=" CORVANE_TSAN_SUPPRESSIONS;
}
