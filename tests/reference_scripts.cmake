# SPDX-License-Identifier: GPL-3.0-or-later
# The scripts that recompute, without the program's code, the figures the
# tests pin beyond the reference tables (tests/core/data/README.md): each
# one a CTest test named reference.<script> and labelled "reference", which
# fails when the script no longer gives what the tests expect. They need
# only python3 (tools/install-deps.sh --tests installs it) and run in a few
# seconds; without python3 they are left out, with a warning.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(NOT Python3_Interpreter_FOUND AND NOT PITCHAP_REFERENCE_SCRIPTS_WARNED)
    message(WARNING "python3 not found: the reference scripts' tests are left out "
                    "(tools/install-deps.sh --tests installs it)")
    set(PITCHAP_REFERENCE_SCRIPTS_WARNED ON CACHE INTERNAL "")
endif()

function(pitchap_add_reference_scripts)
    if(NOT Python3_Interpreter_FOUND)
        return()
    endif()
    foreach(script IN LISTS ARGN)
        get_filename_component(name ${script} NAME_WE)
        add_test(NAME reference.${name}
                 COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/${script})
        set_tests_properties(reference.${name} PROPERTIES LABELS reference)
    endforeach()
endfunction()
