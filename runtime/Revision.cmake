# Writes NimbrelRevision.h with the Git revision of the source tree (`git describe --always
# --dirty`; empty outside a Git checkout or without git), rewriting it only when the text
# changes so that an unchanged revision rebuilds nothing.
#   cmake -DSOURCE_DIR=<source tree> -DOUTPUT=<header> -P Revision.cmake
set(revision "")
if(EXISTS "${SOURCE_DIR}/.git")
  find_program(GIT_EXECUTABLE git)
  if(GIT_EXECUTABLE)
    execute_process(COMMAND "${GIT_EXECUTABLE}" describe --always --dirty
                    WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE status
                    OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(status EQUAL 0)
      set(revision "${described}")
    endif()
  endif()
endif()
set(text "// Made by runtime/Revision.cmake at build time: the Git revision, empty outside a checkout.\n#pragma once\n#define NIMBREL_REVISION \"${revision}\"\n")
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
