# The libraries of the web build: built for emscripten from Debian's source packages into one
# prefix (tools/web/build-deps.sh), and named here as the desktop's packages name them, so the
# layers link the same targets on both.
set(TAVORO_WEB_DEPS "" CACHE PATH "The prefix of the libraries built for emscripten")
if(NOT TAVORO_WEB_DEPS)
    message(FATAL_ERROR "web build: say where the libraries built for emscripten are "
                        "(-DTAVORO_WEB_DEPS=<prefix>; make web builds them)")
endif()
get_filename_component(TAVORO_WEB_DEPS ${TAVORO_WEB_DEPS} ABSOLUTE BASE_DIR ${CMAKE_SOURCE_DIR})

# tavoro_web_library(<target> INCLUDE <header>... LIBS <name>...): an imported target of the
# prefix's static libraries, refused in one line when one of its headers or libraries is missing.
function(tavoro_web_library target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "INCLUDE;LIBS;DIRS")
    foreach(header IN LISTS arg_INCLUDE)
        if(NOT EXISTS ${TAVORO_WEB_DEPS}/include/${header})
            message(FATAL_ERROR "web build: ${TAVORO_WEB_DEPS}/include/${header} is missing "
                                "(run: bash tools/web/build-deps.sh build-web)")
        endif()
    endforeach()
    set(files "")
    foreach(lib IN LISTS arg_LIBS)
        set(file ${TAVORO_WEB_DEPS}/lib/lib${lib}.a)
        if(NOT EXISTS ${file})
            message(FATAL_ERROR "web build: ${file} is missing "
                                "(run: bash tools/web/build-deps.sh build-web)")
        endif()
        list(APPEND files ${file})
    endforeach()
    set(dirs ${TAVORO_WEB_DEPS}/include)
    foreach(dir IN LISTS arg_DIRS)
        list(APPEND dirs ${TAVORO_WEB_DEPS}/include/${dir})
    endforeach()
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${dirs}"
        INTERFACE_LINK_LIBRARIES "${files}")
endfunction()

tavoro_web_library(nlohmann_json::nlohmann_json INCLUDE nlohmann/json.hpp)
tavoro_web_library(SQLite::SQLite3 INCLUDE sqlite3.h LIBS sqlite3)
# SDL's own headers include each other without the SDL2/ folder.
tavoro_web_library(PkgConfig::SDL2 INCLUDE SDL2/SDL.h SDL2/SDL_ttf.h SDL2/SDL_mixer.h
    LIBS SDL2_ttf freetype SDL2_mixer SDL2 DIRS SDL2)
tavoro_web_library(tavoro_web_bullet INCLUDE bullet/btBulletDynamicsCommon.h
    LIBS BulletDynamics BulletCollision LinearMath DIRS bullet)
set(BULLET_INCLUDE_DIRS ${TAVORO_WEB_DEPS}/include/bullet)
set(BULLET_LIBRARIES tavoro_web_bullet)
