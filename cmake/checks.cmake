# Checking builds, off by default:
#   -DFUSORA_SANITIZE=ON  everything built with AddressSanitizer and
#                         UndefinedBehaviorSanitizer; the first finding ends
#                         the program with an error, so a test fails on it.
#   -DFUSORA_FUZZ=ON      (clang only) the libFuzzer targets in fuzz/, with
#                         the same sanitizers; see scripts/fuzz.sh.
option(FUSORA_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)
option(FUSORA_FUZZ "Build the libFuzzer targets (clang)" OFF)

if(FUSORA_SANITIZE OR FUSORA_FUZZ)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
if(FUSORA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "FUSORA_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
    endif()
    # Coverage for libFuzzer in every library; only the targets link its main.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# What the tests' environment adds under FUSORA_SANITIZE: a finding fails
# the test, with a stack; tests/sanitizers/*.supp hold the findings that lie
# in Qt or the system's libraries, never in this program's code.
set(FUSORA_SANITIZER_ENV "")
if(FUSORA_SANITIZE)
    set(supp ${CMAKE_CURRENT_SOURCE_DIR}/tests/sanitizers)
    set(FUSORA_SANITIZER_ENV
        "ASAN_OPTIONS=detect_leaks=1"
        "LSAN_OPTIONS=suppressions=${supp}/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=${supp}/ubsan.supp")
    unset(supp)
endif()
