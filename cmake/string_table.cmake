# The interface texts as a STRINGTABLE, resources/string_table.rc, written
# at build time from src/app/texts/text_table.cpp, the one copy of the texts:
# orvane.rc includes it, and the unit tests compare it with the table.
# Included after orvane_app; the program and the unit tests are wired to it
# once the whole file has defined them.

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(orvane_string_table_rc ${PROJECT_BINARY_DIR}/resources/string_table.rc)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/resources)
add_custom_command(
  OUTPUT ${orvane_string_table_rc}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/src/app/resources/make-string-table.py
          ${PROJECT_SOURCE_DIR}/src/app/texts/text_table.cpp ${orvane_string_table_rc}
  DEPENDS ${PROJECT_SOURCE_DIR}/src/app/resources/make-string-table.py ${PROJECT_SOURCE_DIR}/src/app/texts/text_table.cpp
  COMMENT "Writing the interface texts as a string table"
  VERBATIM)
add_custom_target(orvane-string-table DEPENDS ${orvane_string_table_rc})

function(orvane_use_string_table)
  if(TARGET orvane)
    add_dependencies(orvane orvane-string-table)
    set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/app/resources/orvane.rc APPEND PROPERTY
                 OBJECT_DEPENDS ${orvane_string_table_rc})
  endif()
  if(TARGET orvane-unit-tests)
    add_dependencies(orvane-unit-tests orvane-string-table)
    target_compile_definitions(orvane-unit-tests PRIVATE
      ORVANE_STRING_TABLE_RC="${orvane_string_table_rc}"
      ORVANE_HELP_DIR="${PROJECT_SOURCE_DIR}/docs/help")
  endif()
endfunction()
cmake_language(DEFER CALL orvane_use_string_table)
