# Runs one picture generator into the build tree and compares its output byte
# for byte with the committed picture: the kit must keep drawing the same board.
#   cmake -DGENERATOR=<exe> -DOUTPUT=<file> -DEXPECTED=<file> -P check_picture.cmake

execute_process(COMMAND ${GENERATOR} ${OUTPUT} RESULT_VARIABLE generated)
if(NOT generated EQUAL 0)
    message(FATAL_ERROR "${GENERATOR} failed (${generated})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${OUTPUT} differs from ${EXPECTED}")
endif()
