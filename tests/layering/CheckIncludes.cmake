# Fails when a file of FOLDER includes a header of one of the FORBIDDEN folders
# (";"-separated): the libraries depend one way only.
file(GLOB_RECURSE files ${FOLDER}/*.cpp ${FOLDER}/*.h)
foreach(f ${files})
  file(STRINGS ${f} lines REGEX "^#include \"")
  foreach(line ${lines})
    foreach(forbidden ${FORBIDDEN})
      if(line MATCHES "^#include \"${forbidden}/")
        message(SEND_ERROR "${f}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
