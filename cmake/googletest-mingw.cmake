# GoogleTest for the mingw build, compiled from Debian's googletest sources
# (package googletest, /usr/src/googletest): the cross toolchain has no
# prebuilt library. Gives the targets GTest::gtest and GTest::gtest_main.
set(ORB_GOOGLETEST_DIR /usr/src/googletest/googletest CACHE PATH
    "The googletest folder of the GoogleTest sources")
if(NOT EXISTS ${ORB_GOOGLETEST_DIR}/src/gtest-all.cc)
  message(FATAL_ERROR "GoogleTest sources not found in ${ORB_GOOGLETEST_DIR}: "
                      "install the googletest package or set ORB_GOOGLETEST_DIR")
endif()

add_library(orb_gtest STATIC ${ORB_GOOGLETEST_DIR}/src/gtest-all.cc)
target_include_directories(orb_gtest SYSTEM PUBLIC ${ORB_GOOGLETEST_DIR}/include)
target_include_directories(orb_gtest PRIVATE ${ORB_GOOGLETEST_DIR})
add_library(orb_gtest_main STATIC ${ORB_GOOGLETEST_DIR}/src/gtest_main.cc)
target_link_libraries(orb_gtest_main PUBLIC orb_gtest)
add_library(GTest::gtest ALIAS orb_gtest)
add_library(GTest::gtest_main ALIAS orb_gtest_main)
