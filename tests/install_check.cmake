# `cmake --install` of the build in BUILD puts every file in place, and the installed program runs.
set(prefix ${BUILD}/install-check/usr)
file(REMOVE_RECURSE ${BUILD}/install-check)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

foreach(path bin/nimbrel libexec/nimbrel/nimbrel-display share/nimbrel/nimbrel.html share/xscreensaver/config/nimbrel.xml
    share/man/man6/nimbrel.6.gz share/applications/nimbrel-settings.desktop
    share/doc/nimbrel/copyright share/doc/nimbrel/credits.md share/doc/nimbrel/changelog.gz
    share/applications/screensavers/nimbrel.desktop libexec/xscreensaver/nimbrel
    share/metainfo/example.nimbrel.Nimbrel.metainfo.xml share/icons/hicolor/scalable/apps/nimbrel.svg
    share/icons/hicolor/16x16/apps/nimbrel.png share/icons/hicolor/256x256/apps/nimbrel.png
    share/lintian/overrides/nimbrel
    etc/xdg/autostart/nimbrel-wall-display.desktop)
  if(NOT EXISTS ${prefix}/${path})
    message(FATAL_ERROR "cmake --install left out ${path}")
  endif()
endforeach()

# Every radar site of the program's table is offered, and the places list's notice is kept.
file(STRINGS ${prefix}/share/xscreensaver/config/nimbrel.xml sites REGEX "arg-set=\"--site [a-z]+\"")
list(LENGTH sites site_count)
if(NOT site_count EQUAL 155)
  message(FATAL_ERROR "nimbrel.xml offers ${site_count} radar sites, not 155")
endif()
file(READ ${prefix}/share/doc/nimbrel/copyright copyright)
if(NOT copyright MATCHES "Files: \\*\nCopyright: 2026 The Nimbrel developers\nLicense: Expat\n.*License: Expat\n Permission is hereby granted")
  message(FATAL_ERROR "the copyright file does not give Nimbrel's MIT licence")
endif()
file(READ ${prefix}/share/doc/nimbrel/credits.md credits)
if(NOT credits MATCHES "Jeremy Stanley.*Permission to use, copy, modify")
  message(FATAL_ERROR "credits.md lacks the places list's notice")
endif()

# A host that runs the hack from libexec/xscreensaver runs the launcher.
execute_process(COMMAND ${prefix}/libexec/xscreensaver/nimbrel -version OUTPUT_VARIABLE version
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT version MATCHES "^nimbrel ")
  message(FATAL_ERROR "the hack folder's link does not run the program: ${status} ${version}")
endif()

execute_process(COMMAND ${prefix}/bin/nimbrel --version OUTPUT_VARIABLE version RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT version MATCHES "^nimbrel ")
  message(FATAL_ERROR "the installed program does not run: ${status} ${version}")
endif()

# An option only the windowed program knows reaches it from bin/nimbrel: --check against servers
# that refuse answers 1 and names the refusal.
set(config ${BUILD}/install-check/config)
file(WRITE ${config}/nimbrel/registry.reg "Windows Registry Editor Version 5.00\n\n"
  "[HKEY_CURRENT_USER\\Software\\Nimbrel\\SETTINGS]\n"
  "\"ObservationServer\"=\"127.0.0.1:1\"\n\"RadarServer1\"=\"127.0.0.1:1\"\n"
  "\"AlertsServer\"=\"http://127.0.0.1:1\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${config} ${prefix}/bin/nimbrel --check
  OUTPUT_VARIABLE check RESULT_VARIABLE status)
if(NOT status EQUAL 1 OR NOT check MATCHES "connection refused")
  message(FATAL_ERROR "bin/nimbrel does not hand --check to the windowed program: ${status} ${check}")
endif()
file(REMOVE_RECURSE ${BUILD}/install-check)
