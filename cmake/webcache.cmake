# webcache.cmake -- writes the page's service worker, SITE_DIR/sw.js, from
# TEMPLATE (src/platform/web/sw.js.in): the files it keeps, and the name of
# their cache, "colourtilt-" and the start of a hash of every kept file, so
# that each build with other files has a cache of its own.
#   cmake -DSITE_DIR=build-web/site -DTEMPLATE=src/platform/web/sw.js.in -P cmake/webcache.cmake
# Run by web.cmake's webcache target after every build of the site, and by
# tests/web/offline.test.js on a site it changes as a new build would.
set(KEPT_FILES index.html page.css page.js manifest.webmanifest icon-192.png icon-512.png
    colourtilt.js colourtilt.wasm colourtilt.data)
set(hashes "")
set(CACHE_FILES "'./'")
foreach(file ${KEPT_FILES})
  file(SHA256 ${SITE_DIR}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  string(APPEND CACHE_FILES ", '${file}'")
endforeach()
string(SHA256 CACHE_VERSION "${hashes}")
string(SUBSTRING ${CACHE_VERSION} 0 16 CACHE_VERSION)
configure_file(${TEMPLATE} ${SITE_DIR}/sw.js @ONLY)
