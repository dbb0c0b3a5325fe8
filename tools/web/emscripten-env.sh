# shellcheck shell=bash
# Sourced (not run) before any emcc, em++ or emcmake call of the web build, by
# tools/web/build-deps.sh and by `make web`.
#
# Debian's emscripten runs its JavaScript optimizer under node and needs the acorn module of
# Debian's node-acorn, which lives in /usr/share/nodejs. Debian's own node looks there by itself;
# a node from elsewhere (the machine's may come from another vendor's repository) does not, and
# the link step fails with "Cannot find module 'acorn'". So point NODE_PATH there unless the
# node on the PATH belongs to Debian's nodejs package.
#
# The system-library cache needs no setting: Debian ships it prebuilt and frozen in
# /usr/share/emscripten/cache, read-only, so compiling and linking work for any user and never
# write there. Ports (-sUSE_SDL=2 and the like) would download, and are not used.

# Debian's own packages name a Debian team as maintainer; another vendor's node may install under
# the same package name, so the owning package alone does not tell.
web_node_is_debians() {
  local node owner
  node=$(readlink -f "$(command -v node)") || return 1
  owner=$(dpkg-query -S "$node" 2>/dev/null | cut -d: -f1)
  [ -n "$owner" ] && dpkg-query -W -f='${Maintainer}' "$owner" 2>/dev/null | grep -qi debian
}

if command -v node >/dev/null 2>&1 && ! web_node_is_debians; then
  case ":${NODE_PATH:-}:" in
    *:/usr/share/nodejs:*) ;;
    *) export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}" ;;
  esac
fi
unset -f web_node_is_debians
