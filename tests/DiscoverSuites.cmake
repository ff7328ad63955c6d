# Run at build time (cmake -P): lists the cases of a test program and writes a ctest file with one test per test
# suite, and per parameter value of a parameterised suite, each running its cases in one process. A process of a
# sanitized test program costs a noticeable fraction of a second to start and to end, so a process per case would
# spend more on that than on most of the cases.
#
#   -D PROGRAM=<test program> -D OUTPUT=<ctest file> [-D ENVIRONMENT=<name=value>] [-D SECONDS=<file>]
#
# The SECONDS file gives, a line each, "<seconds> <test>" for the tests that take longest (see its head).
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
    OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${listing}")
endif()

# "Suite." opens a suite; each indented line after it names a case, "Case/Param  # GetParam() = ..." for a
# parameterised one. A group is a suite, or a suite's cases of one parameter value.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(groups)
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #]+)\\.")
        set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([^ ]+)" AND DEFINED suite)
        set(case "${CMAKE_MATCH_1}")
        if(case MATCHES "/([^/]+)$")
            set(group "${suite}/${CMAKE_MATCH_1}")
            set(filter_${group} "${suite}.*/${CMAKE_MATCH_1}")
        else()
            set(group "${suite}")
            set(filter_${group} "${suite}.*")
        endif()
        if(NOT DEFINED cases_${group})
            list(APPEND groups "${group}")
            set(cases_${group} 0)
        endif()
        math(EXPR cases_${group} "${cases_${group}} + 1")
    endif()
endforeach()

# The cost orders a run that ctest has no timings for, as after a fresh build: the tests known to take longest
# start first, then those with most cases, so that no long one starts last and keeps the run waiting.
if(SECONDS AND EXISTS "${SECONDS}")
    file(STRINGS "${SECONDS}" known REGEX "^[0-9]+ ")
    foreach(line IN LISTS known)
        if(line MATCHES "^([0-9]+) (.+)$")
            set(seconds_${CMAKE_MATCH_2} ${CMAKE_MATCH_1})
        endif()
    endforeach()
endif()
# A run whose every case was skipped ends with status 77 (tests/support/AllSkippedStatus.h): the suite is skipped.
set(environment "OV_TEST_ALL_SKIPPED_STATUS=77")
if(ENVIRONMENT)
    string(APPEND environment ";${ENVIRONMENT}")
endif()
set(content "")
foreach(group IN LISTS groups)
    set(cost ${cases_${group}})
    if(DEFINED seconds_${group})
        set(cost ${seconds_${group}})
    endif()
    string(APPEND content "add_test([=[${group}]=] [=[${PROGRAM}]=] [=[--gtest_filter=${filter_${group}}]=])\n"
        "set_tests_properties([=[${group}]=] PROPERTIES COST ${cost}"
        " SKIP_RETURN_CODE 77 ENVIRONMENT [=[${environment}]=])\n")
endforeach()
file(WRITE "${OUTPUT}" "${content}")
