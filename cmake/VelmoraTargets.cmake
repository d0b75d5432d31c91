# Shared compile settings and the one way every folder declares its library, tests and benchmarks.

add_library(velmora_options INTERFACE)
target_compile_options(velmora_options INTERFACE -Wall -Wextra -Wpedantic -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 warns falsely on `"literal" + std::string` when optimising (its bug 105329), and on std::string
    # members of aggregates copied at -O3 and in std::regex at -O1 (maybe-uninitialized inside the library).
    target_compile_options(velmora_options INTERFACE -Wno-restrict
        $<$<OR:$<NOT:$<CONFIG:Debug>>,$<BOOL:${VELMORA_SANITIZE}>>:-Wno-maybe-uninitialized>)
endif()
# Debug information compressed: the sanitizer build's objects and test programs otherwise take gigabytes.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-gz VELMORA_HAS_GZ)
if(VELMORA_HAS_GZ)
    target_compile_options(velmora_options INTERFACE $<$<CONFIG:Debug,RelWithDebInfo>:-gz>)
    target_link_options(velmora_options INTERFACE $<$<CONFIG:Debug,RelWithDebInfo>:-gz>)
endif()
if(VELMORA_SANITIZE)
    # -O1 and line tables only: what the sanitizers' reports need, at half the size and time of -O0 -g
    target_compile_options(velmora_options INTERFACE -O1 -g1
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(velmora_options INTERFACE -fsanitize=address,undefined)
endif()
if(VELMORA_FUZZ)
    target_compile_options(velmora_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined)
    target_link_options(velmora_options INTERFACE -fsanitize=address,undefined)
endif()

# velmora_library(NAME DIR [DEPS ...]): every .cpp below DIR; an INTERFACE target while DIR has none yet.
function(velmora_library name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${name} PUBLIC velmora_options ${ARGN})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${name} INTERFACE velmora_options ${ARGN})
    endif()
endfunction()

# velmora_tests(NAME DIR [EXCLUDE REGEX] [DEPS ...]): one GoogleTest executable of every .cpp below DIR
# (but those whose path matches REGEX), run by ctest, with the shared fixtures of tests/support/.
function(velmora_tests name dir)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "EXCLUDE" "")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(FILTER sources EXCLUDE REGEX ".*_fuzz\\.cpp$")
    if(arg_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
    endif()
    set(deps ${arg_UNPARSED_ARGUMENTS})
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE velmora_options ${deps} velmora_test_support
        GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE
        VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    # Named by the cases' own names, never by their parameters' printed bytes, which change between builds.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
endfunction()

# velmora_benchmark(NAME SOURCE [DEPS ...]): one Google Benchmark program, with the shared fixtures.
function(velmora_benchmark name source)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE velmora_options ${ARGN} velmora_test_support
        benchmark::benchmark benchmark::benchmark_main)
endfunction()
