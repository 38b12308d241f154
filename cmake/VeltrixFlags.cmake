# The compile settings every target of ours links, shared by the main build and the fuzz build.

option(VELTRIX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# Off by default, so that a newer compiler's new warning never stops a user's build; the test
# command and the Windows build turn it on.
option(VELTRIX_WERROR "Treat warnings in our own code as errors" OFF)

# What every target of ours builds with, and only ours: strict warnings, the sanitizers when
# asked for, and QT_NO_KEYWORDS.
add_library(veltrix_build_settings INTERFACE)
target_compile_options(veltrix_build_settings INTERFACE -Wall -Wextra)
if(VELTRIX_WERROR)
    target_compile_options(veltrix_build_settings INTERFACE -Werror)
endif()
target_compile_definitions(veltrix_build_settings INTERFACE QT_NO_KEYWORDS)
if(VELTRIX_SANITIZE)
    target_compile_options(veltrix_build_settings INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(veltrix_build_settings INTERFACE -fsanitize=address,undefined)
endif()

# The program's own code says how every text is encoded; tests may use plain literals.
add_library(veltrix_strict_strings INTERFACE)
target_compile_definitions(veltrix_strict_strings INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING)
