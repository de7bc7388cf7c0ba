# Places the installed data beside the program (cmake -P):
#   SOURCE   the data/ folder of the sources
#   RATEBOOK the folder the rate book's tables were generated into
#   DEST     the program's Data folder
#   PROGRAM  the program folder
# Everything of data/ is copied except the rate book's text, the forms (data/CMakeLists.txt
# writes them to the program's ACORD/), the document templates (zipped into docs/ by
# data/CMakeLists.txt) and the tools; docs/ goes to
# the program folder, where the rate book's document list and the worksheet look. The generated
# rate tables replace older copies; tables the program itself writes (the customer tables
# and the user-defined classes) are placed only where none exists yet, so a rebuild never
# wipes what the program saved.
cmake_minimum_required(VERSION 3.25)

foreach(var SOURCE RATEBOOK DEST PROGRAM)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "PlaceData.cmake needs -D${var}=...")
  endif()
endforeach()

file(MAKE_DIRECTORY "${DEST}")
file(GLOB entries RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(entry IN LISTS entries)
  if(entry STREQUAL "docs")
    file(COPY "${SOURCE}/${entry}" DESTINATION "${PROGRAM}")
  elseif(NOT entry MATCHES "^(ratebook|forms|templates|tools|CMakeLists\\.txt)$")
    file(COPY "${SOURCE}/${entry}" DESTINATION "${DEST}")
  endif()
endforeach()

set(program_written CUSTGNRL CUSTWCUI CUSTWCCL CUSTMPR CUSTDEVS CUST_LOB CUSTPLAN CUSTMISC USRCLASS)
file(GLOB tables RELATIVE "${RATEBOOK}" "${RATEBOOK}/*")
foreach(file IN LISTS tables)
  get_filename_component(base "${file}" NAME_WE)
  string(TOUPPER "${base}" base)
  if(base IN_LIST program_written)
    # Any spelling of the name counts as present.
    file(GLOB present "${DEST}/*")
    set(found FALSE)
    string(TOUPPER "${file}" wanted)
    foreach(p IN LISTS present)
      get_filename_component(name "${p}" NAME)
      string(TOUPPER "${name}" name)
      if(name STREQUAL wanted)
        set(found TRUE)
      endif()
    endforeach()
    if(NOT found)
      file(COPY "${RATEBOOK}/${file}" DESTINATION "${DEST}")
    endif()
  elseif("${RATEBOOK}/${file}" IS_NEWER_THAN "${DEST}/${file}")
    file(COPY "${RATEBOOK}/${file}" DESTINATION "${DEST}")
  endif()
endforeach()
