# Included by the top-level CMakeLists.txt before any library is defined, so
# that every library the fuzz targets link is instrumented too.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "INICHECK_FUZZ needs clang: configure with CXX=clang++")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined
                    -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
# The g++ build gates warnings. Clang's -Wconversion also implies
# -Wsign-conversion, which g++ leaves out for C++; a warning only clang
# gives must not stop the fuzzing.
add_compile_options(-Wno-sign-conversion)
set(CMAKE_COMPILE_WARNING_AS_ERROR OFF)
