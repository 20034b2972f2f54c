# Puts the starter rates at DESTINATION, the rates file of a program that runs where it was built,
# unless a rates file is there already (it may hold rates fetched since). They keep the time the
# ECB published them, so the window shows their true age and the first start fetches fresh ones.
# Usage: cmake -DSOURCE=FILE -DPUBLISHED=SECONDS_SINCE_1970 -DDESTINATION=FILE -P this_file
if(EXISTS "${DESTINATION}")
    return()
endif()
file(COPY_FILE "${SOURCE}" "${DESTINATION}")
execute_process(COMMAND touch -d "@${PUBLISHED}" "${DESTINATION}" COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Put the starter rates, dated to their publication, at ${DESTINATION}")
