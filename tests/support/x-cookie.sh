# Sourced by the shell tests that start a virtual X server:
#
#   write_x_cookie FILE
#
# writes an authority file with one fresh cookie for any display (a wild
# address and no display number, so that it can be written before the server
# picks its display). Started with `-auth FILE`, the server lets in only the
# clients that hold the cookie (XAUTHORITY=FILE): a program of another test
# run that reached its display by a wrong number is refused instead of typing
# into this test's windows, and this test's programs reach no other server.
write_x_cookie() {
  (
    umask 077
    # FamilyWild, an empty address and display number, the cookie's name.
    printf '\377\377\000\000\000\000\000\022MIT-MAGIC-COOKIE-1\000\020' >"$1"
    head -c 16 /dev/urandom >>"$1"
  )
}
