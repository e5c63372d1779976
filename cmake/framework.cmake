# The framework layer (library corvane_framework): every source under corvane/ that is not a
# deliverable's. Paths are relative to the repository root.
#
# To add a file: put its path on a line of its own, in sorted order (`LC_ALL=C sort`), header and
# source each on their own line. A file that defines a module (CORVANE_MODULE) is a deliverable:
# list it in cmake/deliverables.cmake instead. Configure fails on a listed file that does not
# exist, on a file listed twice, and on a file under corvane/ that neither list names.
set(CORVANE_FRAMEWORK_SOURCES
  corvane/asyncio.cpp
  corvane/asyncio.h
  corvane/corvane_assets.cpp
  corvane/corvane_assets.h
  corvane/errors.cpp
  corvane/errors.h
  corvane/export.h
  corvane/hooks.cpp
  corvane/hooks.h
  corvane/host.cpp
  corvane/host.h
  corvane/i18n/hovrin.cpp
  corvane/i18n/hovrin.h
  corvane/material/box.cpp
  corvane/material/box.h
  corvane/material/button/button.cpp
  corvane/material/button/button.h
  corvane/material/button/tavrin.cpp
  corvane/material/button/tavrin.h
  corvane/material/falder.h
  corvane/material/falder/falder.cpp
  corvane/material/falder/falder.h
  corvane/material/gorlin.cpp
  corvane/material/gorlin.h
  corvane/material/icons.cpp
  corvane/material/icons.h
  corvane/material/orvik/orvik_base.cpp
  corvane/material/orvik/orvik_base.h
  corvane/material/pilvar/velmor.cpp
  corvane/material/pilvar/velmor.h
  corvane/material/spacer.cpp
  corvane/material/spacer.h
  corvane/material/styles.cpp
  corvane/material/styles.h
  corvane/material/styles/components/PyButton.cpp
  corvane/material/styles/components/PyListItemIcon.cpp
  corvane/material/styles/components/PyMenuItem.cpp
  corvane/material/styles/components/PySkeleton.cpp
  corvane/material/textprop.cpp
  corvane/material/textprop.h
  corvane/material/tolvek.cpp
  corvane/material/tolvek.h
  corvane/material/typography.cpp
  corvane/material/typography.h
  corvane/material/utils/brisel.cpp
  corvane/material/utils/brisel.h
  corvane/material/widgetkit.cpp
  corvane/material/widgetkit.h
  corvane/props.cpp
  corvane/props.h
  corvane/report.cpp
  corvane/report.h
  corvane/strict.h
  corvane/utils/data.cpp
  corvane/utils/data.h
  corvane/utils/translator.cpp
  corvane/utils/translator.h
  corvane/value.cpp
  corvane/value.h
)
