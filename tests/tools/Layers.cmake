# The layer rules, tested by planting violations: each case compiles one include from inside a layer, with
# exactly the include folders and libraries that layer builds with, and passes only when the compiler refuses
# it for want of the header (the header exists in the tree, so nothing else can make it fail). The allowed
# cases compile. A case names `layer|header|refused or allowed`.
set(qv_planted_cases
  "platform_core|platform/ui/views/View.h|refused"
  "platform_ui|platform/net/HttpClient.h|refused"
  "platform_ui|app/Foundation/Widgets/DOPDropDownMenu.h|refused"
  "platform_net|platform/web/NavigationPolicy.h|refused"
  "platform_web|platform/host/window/Host.h|refused"
  "platform_services|platform/host/window/Host.h|refused"
  "platform_ui|platform/host/reading/ViewRoles.h|refused"
  "platform_host_reading|platform/host/keys/KeyFocus.h|refused"
  "platform_host_reading|platform/host/loop/RealTimeLoop.h|refused"
  "platform_host_loop|platform/host/reading/ViewTree.h|refused"
  "platform_host_keys|platform/host/reader/AccessibleTree.h|refused"
  "platform_host_keys|platform/host/loop/RealTimeLoop.h|refused"
  "platform_host_reader|platform/host/window/Host.h|refused"
  "platform_host_reader|platform/host/window/HostWindow.h|refused"
  "platform_host_window|platform/host/driver/TestDriver.h|refused"
  "app_app|platform/host/driver/TestDriver.h|refused"
  "app_foundation|app/Model/ZOPAdModel.h|refused"
  "app_foundation|QString|refused"
  "app_model|app/Manager/DCLocationManager.h|refused"
  "app_manager|app/Shared/ZOPUrlHandle.h|refused"
  "app_manager|gateway/lib/Gateway.h|refused"
  "app_shared|app/Home/Public/ZOPHomeScreens.h|refused"
  "app_shared|app/App/AppDelegate.h|refused"
  "app_home|app/Checkout/ZOPCoinViewController.h|refused"
  "app_home|app/Orders/Public/ZOPOrdersScreens.h|refused"
  "app_orders|app/Account/Public/ZOPAccountScreens.h|refused"
  "app_app|app/Home/ZOPCategoryView.h|refused"
  "gateway_lib|app/Model/ZOPAdModel.h|refused"
  "gateway_lib|platform/core/Log.h|refused"
  "platform_net|platform/ui/views/View.h|allowed"
  "platform_host_keys|platform/host/reading/ViewRoles.h|allowed"
  "platform_host_reader|platform/host/keys/KeyFocus.h|allowed"
  "platform_host_window|platform/host/reader/AccessibleTree.h|allowed"
  "platform_host_driver|platform/host/window/GuiApplication.h|allowed"
  "app_home|app/Account/Public/ZOPRegistrationGift.h|allowed"
  "app_app|app/Home/Public/ZOPHomeScreens.h|allowed"
  "app_shared|app/Manager/DCLocationManager.h|allowed")

# qv_layer_sight(layer out-folders out-libraries): the include folders a layer compiles with (its own and
# what every layer below it offers) and the outside libraries it uses, without building any of them.
function(qv_layer_sight layer out_folders out_libraries)
  get_property(folders GLOBAL PROPERTY QV_LAYER_${layer}_VIEW)
  set(libraries)
  set(pending ${layer})
  set(seen)
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_property(deps GLOBAL PROPERTY QV_LAYER_${current}_DEPS)
    foreach(dep IN LISTS deps)
      get_property(offered GLOBAL PROPERTY QV_LAYER_${dep}_OFFERED)
      if(offered)
        list(APPEND folders "${offered}")
        list(APPEND pending ${dep})
      else()
        list(APPEND libraries ${dep})
      endif()
    endforeach()
  endwhile()
  set(${out_folders} ${folders} PARENT_SCOPE)
  set(${out_libraries} ${libraries} PARENT_SCOPE)
endfunction()

set(index 0)
foreach(case IN LISTS qv_planted_cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 layer)
  list(GET fields 1 header)
  list(GET fields 2 expect)
  if(header MATCHES "/" AND NOT EXISTS "${CMAKE_SOURCE_DIR}/${header}")
    message(FATAL_ERROR "planted layer case ${index}: ${header} does not exist, so its refusal would prove nothing")
  endif()
  get_property(view GLOBAL PROPERTY QV_LAYER_${layer}_VIEW)
  if(NOT view)
    message(FATAL_ERROR "planted layer case ${index}: ${layer} is not a layer")
  endif()
  set(source "${CMAKE_CURRENT_BINARY_DIR}/planted/case${index}.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "#include \"${header}\"\n")
  set(target qv_planted_${index})
  add_library(${target} OBJECT EXCLUDE_FROM_ALL "${source}")
  qv_layer_sight(${layer} folders libraries)
  target_include_directories(${target} PRIVATE ${folders})
  target_link_libraries(${target} PRIVATE qv_options ${libraries})
  set(test "tools.layers.${layer}.${expect}.${index}")
  qv_add_test(NAME "${test}" COMMAND "${CMAKE_COMMAND}" --build "${CMAKE_BINARY_DIR}" --target ${target})
  # One build at a time in the build folder.
  set_tests_properties("${test}" PROPERTIES RESOURCE_LOCK qv_build_folder LABELS layers)
  if(expect STREQUAL "refused")
    string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "${header}")
    set_tests_properties("${test}" PROPERTIES
      PASS_REGULAR_EXPRESSION "'${pattern}' file not found|${pattern}: No such file or directory")
  endif()
  math(EXPR index "${index} + 1")
endforeach()

# What the compiler cannot see: an include that climbs out of its folder ("../") reaches a file by its place on
# disk, past the include folders. The check over the tree, and the check itself refusing a planted climb.
qv_add_test(NAME tools.layers.climbs COMMAND "${CMAKE_SOURCE_DIR}/tools/check_layers.sh" "${CMAKE_SOURCE_DIR}")
set(climb "${CMAKE_CURRENT_BINARY_DIR}/planted/climb")
file(CONFIGURE OUTPUT "${climb}/app/Home/Planted.cpp" CONTENT "#include \"../Checkout/ZOPCoinViewController.h\"\n")
qv_add_test(NAME tools.layers.climbs.planted COMMAND "${CMAKE_SOURCE_DIR}/tools/check_layers.sh" "${climb}")
set_tests_properties(tools.layers.climbs.planted PROPERTIES WILL_FAIL TRUE)
