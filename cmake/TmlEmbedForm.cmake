# Compiles a form definition file into a target: it is registered under ResourceName at static
# initialisation, as the program's units expect (vcl/FormResources.h). Every folder whose windows
# have form definition files uses it.
function(tml_embed_form target form_file resource_name)
  get_filename_component(form_path ${form_file} ABSOLUTE)
  get_filename_component(form_base ${form_file} NAME_WE)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${form_base}.dfm.cpp)
  add_custom_command(
    OUTPUT ${generated}
    COMMAND ${CMAKE_COMMAND} -DFORM=${form_path} -DNAME=${resource_name} -DOUT=${generated}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedForm.cmake
    DEPENDS ${form_path} ${PROJECT_SOURCE_DIR}/cmake/EmbedForm.cmake
    COMMENT "Embedding ${form_file}")
  target_sources(${target} PRIVATE ${generated})
  # Nothing calls into the generated file, so a program linking a static library would leave it
  # out: the library's users ask the linker for it by name.
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    target_link_options(${target} INTERFACE "LINKER:--undefined=tml_form_${resource_name}")
  endif()
endfunction()

# Compiles a BMP file into a target as the program's bitmap resource ResourceName (TBitmap's
# LoadFromResourceName, TImageList's ResourceLoad).
function(tml_embed_bitmap target bitmap_file resource_name)
  get_filename_component(bitmap_path ${bitmap_file} ABSOLUTE)
  get_filename_component(bitmap_base ${bitmap_file} NAME_WE)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${bitmap_base}.bmp.cpp)
  add_custom_command(
    OUTPUT ${generated}
    COMMAND ${CMAKE_COMMAND} -DFILE=${bitmap_path} -DNAME=${resource_name} -DOUT=${generated}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedBitmap.cmake
    DEPENDS ${bitmap_path} ${PROJECT_SOURCE_DIR}/cmake/EmbedBitmap.cmake
    COMMENT "Embedding ${bitmap_file}")
  target_sources(${target} PRIVATE ${generated})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    target_link_options(${target} INTERFACE "LINKER:--undefined=tml_bitmap_${resource_name}")
  endif()
endfunction()
