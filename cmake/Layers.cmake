# zq_sources(OUT DIR...): every .cpp under the folders, kept up to date when files are added.
function(zq_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# zq_test_folder(NAME LIBS...): tests/NAME/**.cpp become one executable whose tests carry the label NAME.
function(zq_test_folder name)
  zq_sources(src ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  if(NOT src)
    return()
  endif()
  add_executable(tests_${name} ${src})
  target_link_libraries(tests_${name} PRIVATE zq_test_support ${ARGN} GTest::gmock GTest::gtest)
  gtest_discover_tests(tests_${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS ${name}
    ENVIRONMENT "ZERLINQ_ASSETS=${ZERLINQ_ASSET_DIR}")
endfunction()
