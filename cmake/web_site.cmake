# Puts the web page together next to the game's zarnok.js / .wasm / .data
# (cmake -P, after each link): the page's files, the icons, the languages'
# fonts and the page's texts, and the service worker stamped with a hash of
# everything it keeps for offline play, so a new build replaces the old one
# in the players' browsers.
file(GLOB page_files ${PAGE}/*)
file(COPY ${page_files} DESTINATION ${SITE})
file(GLOB icons ${ICONS}/*.png)
file(COPY ${icons} DESTINATION ${SITE})
# The languages' own fonts, fetched when chosen and kept by the service worker then.
file(GLOB fonts ${FONTS}/text-*.ttf)
file(REMOVE_RECURSE ${SITE}/fonts)
file(COPY ${fonts} DESTINATION ${SITE}/fonts)
# The page's own texts and a manifest in each language, from the catalogue.
execute_process(COMMAND python3 ${CATALOGUE_TOOL} page ${LANG} ${SITE} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "The page's texts could not be made from ${LANG}")
endif()
file(GLOB manifests RELATIVE ${SITE} ${SITE}/manifest-*.webmanifest)

# Stored at the first visit: what the game needs to start. The icons, the
# other languages' manifests and the fonts are kept as the browser first asks
# for them, so the first visit loads no more than it shows.
set(kept index.html store.js page.js texts.js zarnok.js zarnok.wasm zarnok.data manifest.webmanifest)
set(stamped ${kept} ${manifests})
foreach(f ${icons})
  get_filename_component(name ${f} NAME)
  list(APPEND stamped ${name})
endforeach()
foreach(f ${fonts})
  get_filename_component(name ${f} NAME)
  list(APPEND stamped fonts/${name})
endforeach()
set(stamp "")
foreach(f ${stamped})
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
