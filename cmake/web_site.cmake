# Puts the web page together next to the game's zarnok.js / .wasm / .data
# (cmake -P, after each link): the page's files, the icons, and the service
# worker stamped with a hash of everything it keeps for offline play, so a
# new build replaces the old one in the players' browsers.
file(GLOB page_files ${PAGE}/*)
file(COPY ${page_files} DESTINATION ${SITE})
file(GLOB icons ${ICONS}/*.png)
file(COPY ${icons} DESTINATION ${SITE})

set(kept index.html store.js page.js zarnok.js zarnok.wasm zarnok.data manifest.webmanifest)
foreach(icon ${icons})
  get_filename_component(name ${icon} NAME)
  list(APPEND kept ${name})
endforeach()
set(stamp "")
foreach(f ${kept})
  file(MD5 ${SITE}/${f} sum)
  string(APPEND stamp ${sum})
endforeach()
string(MD5 version "${stamp}")
string(SUBSTRING ${version} 0 12 version)
list(TRANSFORM kept PREPEND "'./")
list(TRANSFORM kept APPEND "'")
list(JOIN kept ", " files)
file(READ ${SITE}/sw.js sw)
string(REPLACE "@VERSION@" "${version}" sw "${sw}")
string(REPLACE "@FILES@" "${files}" sw "${sw}")
file(WRITE ${SITE}/sw.js "${sw}")
