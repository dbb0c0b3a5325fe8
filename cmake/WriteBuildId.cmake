# Writes the build's identity (the source tree's commit, "-dirty" when it has changes of its
# own) into OUTPUT as a C++ string, rewriting the file only when it changes, so a build with
# nothing new recompiles nothing. Run at every build: cmake -DSOURCE=... -DOUTPUT=... -P this.
execute_process(COMMAND git -C ${SOURCE} describe --always --dirty --abbrev=12
    OUTPUT_VARIABLE id OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR id STREQUAL "")
    set(id "unknown")
endif()
set(text "#pragma once\ninline constexpr const char kBuildCommit[] = \"${id}\";\n")
if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} held)
endif()
if(NOT held STREQUAL text)
    file(WRITE ${OUTPUT} "${text}")
endif()
