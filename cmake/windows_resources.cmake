# The Windows resources (icon, version information, manifest) linked into the programs.
# zeq-cli names its own file in the version information; the dialog's program, once it is
# built for Windows, takes the resources as they are.
enable_language(RC)
set(ZEQ_RESOURCE_DIR ${PROJECT_SOURCE_DIR}/res)

add_library(zeq_cli_resources OBJECT ${ZEQ_RESOURCE_DIR}/zeq.rc)
target_compile_definitions(zeq_cli_resources PRIVATE ZEQ_RC_CLI)
target_include_directories(zeq_cli_resources PRIVATE ${ZEQ_RESOURCE_DIR})
target_link_libraries(zeq-cli PRIVATE zeq_cli_resources)

if(TARGET zeq)
  add_library(zeq_resources OBJECT ${ZEQ_RESOURCE_DIR}/zeq.rc)
  target_include_directories(zeq_resources PRIVATE ${ZEQ_RESOURCE_DIR})
  target_link_libraries(zeq PRIVATE zeq_resources)
endif()

