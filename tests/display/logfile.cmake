# The logfile export: HTML and plain text forms, and the checked save.
th_unit_test(test_logfile_export ${CMAKE_CURRENT_LIST_DIR}/test_logfile_export.cpp)
