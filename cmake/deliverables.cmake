# One line per deliverable: target leaf, dotted module name, sources (relative to the repo root).
# A deliverable links only the framework, unless another deliverable is named after LINKS.
# The rules are in cmake/libraries.cmake: configure fails on a missing source, and on a
# deliverable none of whose sources defines CORVANE_MODULE(<leaf>, "<module>").
corvane_deliverable(sarvik corvane.material.styles.sarvik
  SOURCES corvane/material/styles/sarvik.h corvane/material/styles/sarvik.cpp)
corvane_deliverable(test corvane.material.paper.test
  SOURCES corvane/material/paper/test.h corvane/material/paper/test.cpp)
corvane_deliverable(orvik corvane.material.orvik.orvik
  SOURCES corvane/material/orvik/orvik.h corvane/material/orvik/orvik.cpp)
corvane_deliverable(juvet corvane.material.list.juvet
  SOURCES corvane/material/list/juvet.h corvane/material/list/juvet.cpp)
corvane_deliverable(skeleton corvane.material.skeleton.skeleton
  SOURCES corvane/material/skeleton/skeleton.h corvane/material/skeleton/skeleton.cpp)
corvane_deliverable(rostel corvane.material.pilvar.rostel
  SOURCES corvane/material/pilvar/rostel.h corvane/material/pilvar/rostel.cpp)
corvane_deliverable(fenwor corvane.material.fenwor.fenwor
  SOURCES corvane/material/fenwor/fenwor.h corvane/material/fenwor/fenwor.cpp corvane/material/fenwor/fenwor.qrc)
set_target_properties(corvane_fenwor PROPERTIES AUTORCC ON) # the caption-button icons
corvane_deliverable(lorvan corvane.material.dialog.lorvan
  SOURCES corvane/material/dialog/lorvan.h corvane/material/dialog/lorvan.cpp)
corvane_deliverable(hollet corvane.material.hollet.hollet
  SOURCES corvane/material/hollet/hollet.h corvane/material/hollet/hollet.cpp)
corvane_deliverable(kesmar corvane.material.kesmar.kesmar
  SOURCES corvane/material/kesmar/kesmar.h corvane/material/kesmar/kesmar.cpp)
corvane_deliverable(pardel corvane.material.pardel.pardel
  SOURCES corvane/material/pardel/pardel.h corvane/material/pardel/pardel.cpp)
corvane_deliverable(nostiv corvane.material.nostiv.nostiv
  SOURCES corvane/material/nostiv/nostiv.h corvane/material/nostiv/nostiv.cpp)
corvane_deliverable(quenra corvane.material.button.quenra
  SOURCES corvane/material/button/quenra.h corvane/material/button/quenra.cpp)
corvane_deliverable(gravin corvane.material.table.wendril.gravin
  SOURCES corvane/material/table/wendril/gravin.h corvane/material/table/wendril/gravin.cpp)
corvane_deliverable(dashel corvane.material.table.wendril.dashel
  SOURCES corvane/material/table/wendril/dashel.h corvane/material/table/wendril/dashel.cpp LINKS gravin)
corvane_deliverable(mabrek corvane.material.table.wendril.mabrek
  SOURCES corvane/material/table/wendril/mabrek.h corvane/material/table/wendril/mabrek.cpp LINKS dashel)
