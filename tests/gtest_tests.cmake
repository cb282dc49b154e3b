# SPDX-License-Identifier: GPL-3.0-or-later
# The CTest tests of a GoogleTest program, named <label>.<...> and labelled
# <label>.
#
# Normally each case is a test of its own (<label>.<Suite>.<Test>, a table
# row by its index, not its value), listed when ctest starts, so that one
# case can be run and a failure names it.
#
# Under the sanitizers a process takes a good part of a second to start, so
# that thousands of one-case processes cost more than the cases themselves:
# there the program runs as SHARDS tests (<label>.<program>.<i>), each a
# process running every SHARDS-th case, which keeps two cores busy.
# "ctest -R" still picks a program; run the program with --gtest_filter to
# pick a case.
function(pitchap_add_gtest_tests target label)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "SHARDS" "")
    if(NOT arg_SHARDS)
        set(arg_SHARDS 1)
    endif()
    if(PITCHAP_SANITIZE)
        math(EXPR last "${arg_SHARDS} - 1")
        foreach(shard RANGE ${last})
            set(name ${label}.${target}.${shard})
            add_test(NAME ${name} COMMAND ${target} --gtest_brief=1)
            set_tests_properties(${name} PROPERTIES
                ENVIRONMENT "GTEST_TOTAL_SHARDS=${arg_SHARDS};GTEST_SHARD_INDEX=${shard}"
                LABELS ${label})
        endforeach()
    else()
        gtest_discover_tests(${target} TEST_PREFIX ${label}. DISCOVERY_MODE PRE_TEST
                             NO_PRETTY_VALUES PROPERTIES LABELS ${label})
    endif()
endfunction()
