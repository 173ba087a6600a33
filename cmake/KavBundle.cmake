# The sample bundle (Resources/) is shared: every build tree copies what it generated into
# it while the tests of another tree (or a running client) read it. The copy leaves files with
# the same bytes alone and puts a changed one in place by a rename, so no reader finds a file
# missing or cut short (tools/bundlecopy).
find_program(KAV_BUNDLE_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT KAV_BUNDLE_PYTHON)
  find_program(KAV_BUNDLE_PYTHON python3 REQUIRED)
endif()
get_filename_component(KAV_BUNDLE_TOOLS ${CMAKE_CURRENT_LIST_DIR}/../tools/bundlecopy ABSOLUTE)
set(KAV_BUNDLE_COPY ${KAV_BUNDLE_PYTHON} ${KAV_BUNDLE_TOOLS}/bundle_copy.py)
# depstamp.py STAMP PATH...: a step's stamp naming every file and folder under PATH as an input.
set(KAV_DEPSTAMP ${KAV_BUNDLE_PYTHON} ${KAV_BUNDLE_TOOLS}/depstamp.py)

# kav_bundle_copy(TARGET SOURCE DEST [SKIP name...] DEPENDS file...)
# TARGET copies SOURCE (a file or a folder, made by the DEPENDS) into DEST of the bundle. It
# runs only when a source changed or a copy left the bundle (its stamp's dependency file names
# both), not at every build. The copies are not build outputs: a clean of one tree must not
# delete what the others read. The pieces go into kav_sample_bundle (tools/CMakeLists.txt).
function(kav_bundle_copy target source dest)
  cmake_parse_arguments(A "" "" "SKIP;DEPENDS" ${ARGN})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.copied)
  set(skip "")
  foreach(name IN LISTS A_SKIP)
    list(APPEND skip --skip ${name})
  endforeach()
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${KAV_BUNDLE_COPY} ${source} ${dest} ${skip} --stamp ${stamp}
    DEPENDS ${A_DEPENDS} ${KAV_BUNDLE_TOOLS}/bundle_copy.py ${KAV_BUNDLE_TOOLS}/depstamp.py
    DEPFILE ${stamp}.d
    COMMENT "Copying ${target} into the bundle"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${stamp})
  set_property(GLOBAL APPEND PROPERTY KAV_BUNDLE_PIECES ${target})
  set_property(GLOBAL APPEND PROPERTY KAV_BUNDLE_STAMPS ${stamp})
endfunction()
