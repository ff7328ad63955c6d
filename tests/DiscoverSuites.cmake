# Run at build time (cmake -P): lists the cases of a test program and writes a ctest file with one test per test
# suite, and per parameter value of a parameterised suite, each running its cases in one process. A process of a
# sanitized test program costs a noticeable fraction of a second to start and to end, so a process per case would
# spend more on that than on most of the cases; short suites share a process for the same reason.
#
#   -D PROGRAM=<test program> -D OUTPUT=<ctest file> [-D ENVIRONMENT=<name=value>] [-D SECONDS=<file>]
#
# The SECONDS file gives, a line each, "<seconds> <test>" for the tests that take a while (see its head); any other
# is short.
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
            set(tail "/${CMAKE_MATCH_1}")
        else()
            set(group "${suite}")
            set(filter_${group} "${suite}.*")
            set(tail "")
        endif()
        if(NOT DEFINED kind_${group})
            list(APPEND groups "${group}")
            # "Stores/OVAttributeTest/Sqlite": instantiation "Stores/", suite "OVAttributeTest", value "/Sqlite".
            string(REGEX MATCH "^.*/" head_${group} "${suite}")
            string(REGEX REPLACE "^.*/" "" name_${group} "${suite}")
            set(kind_${group} "${head_${group}}${tail}")
            set(tail_${group} "${tail}")
        endif()
        list(APPEND cases_${group} "${suite}.${case}")
    endif()
endforeach()

# The cost orders a run that ctest has no timings for, as after a fresh build: the tests known to take longest
# start first, so that no long one starts last and keeps the run waiting; a short suite counts a second.
if(SECONDS AND EXISTS "${SECONDS}")
    file(STRINGS "${SECONDS}" known REGEX "^[0-9]+ ")
    foreach(line IN LISTS known)
        if(line MATCHES "^([0-9]+) (.+)$")
            set(seconds_${CMAKE_MATCH_2} ${CMAKE_MATCH_1})
        endif()
    endforeach()
endif()

# A test known to take a while runs alone, and so does a suite of the server outside the stores' parameter (its name
# says so), which is skipped when there is no server. Short ones of one instantiation and parameter value share a
# process, in the order listed, as long as the test's name, which names each of them, stays readable:
# "Stores/A,B/Sqlite". Parameter values stay apart, so the server's short suites are skipped together.
set(max_name_length 100)
set(tests)
foreach(group IN LISTS groups)
    set(kind "${kind_${group}}")
    set(alone FALSE)
    if(DEFINED seconds_${group} OR name_${group} MATCHES "Server|PostgreSQL")
        set(alone TRUE)
    endif()
    if(NOT alone AND DEFINED open_${kind})
        set(open "${open_${kind}}")
        set(suites "${suites_${open}},${name_${group}}")
        string(LENGTH "${head_${group}}${suites}${tail_${group}}" length)
        if(length LESS_EQUAL max_name_length)
            set(suites_${open} "${suites}")
            string(APPEND filter_${open} ":${filter_${group}}")
            math(EXPR cost_${open} "${cost_${open}} + 1")
            continue()
        endif()
    endif()
    list(APPEND tests "${group}")
    set(suites_${group} "${name_${group}}")
    set(cost_${group} 1)
    if(DEFINED seconds_${group})
        set(cost_${group} ${seconds_${group}})
    elseif(NOT alone)
        set(open_${kind} "${group}")
    endif()
endforeach()

# A run whose every case was skipped ends with status 77 (tests/support/AllSkippedStatus.h): the suite is skipped.
set(environment "OV_TEST_ALL_SKIPPED_STATUS=77")
if(ENVIRONMENT)
    string(APPEND environment ";${ENVIRONMENT}")
endif()
set(content "")
macro(add_run name filter cost)
    string(APPEND content "add_test([=[${name}]=] [=[${PROGRAM}]=] [=[--gtest_filter=${filter}]=])\n"
        "set_tests_properties([=[${name}]=] PROPERTIES COST ${cost}"
        " SKIP_RETURN_CODE 77 ENVIRONMENT [=[${environment}]=])\n")
endmacro()
# A suite that takes so long that, in one process, the rest of the run would wait for it, runs a process per case,
# each named by its case.
set(split_seconds 30)
foreach(test IN LISTS tests)
    list(LENGTH cases_${test} case_count)
    if(cost_${test} GREATER_EQUAL split_seconds AND case_count GREATER 1)
        foreach(case IN LISTS cases_${test})
            add_run("${case}" "${case}" ${cost_${test}})
        endforeach()
    else()
        add_run("${head_${test}}${suites_${test}}${tail_${test}}" "${filter_${test}}" ${cost_${test}})
    endif()
endforeach()
file(WRITE "${OUTPUT}" "${content}")
