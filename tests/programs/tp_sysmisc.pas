program tp_sysmisc;
{ Directories (MkDir, ChDir, GetDir, RmDir) with their I/O errors, and
  the system variables InOutRes, Test8087 and PrefixSeg. }
var
  start, here: string;
  f: text;
  code: integer;
  s: string;

procedure Check(const what: string);
begin
  code := IOResult;
  writeln(what, ': ', code);
end;

begin
  GetDir(0, start);
  MkDir('sysmisc.dir');
  ChDir('sysmisc.dir');
  GetDir(0, here);
  writeln(here = start + '/sysmisc.dir', ' ', copy(here, length(here) - 10, 11));
  assign(f, 'inside.txt');
  rewrite(f);
  writeln(f, 'written inside');
  close(f);
  ChDir('..');
  assign(f, 'sysmisc.dir/inside.txt');
  reset(f);
  readln(f, s);
  close(f);
  writeln(s);
  {$I-}
  MkDir('sysmisc.dir'); Check('mkdir again');
  RmDir('sysmisc.dir'); Check('rmdir not empty');
  erase(f); Check('erase');
  RmDir('sysmisc.dir'); Check('rmdir');
  RmDir('sysmisc.dir'); Check('rmdir again');
  ChDir('sysmisc.dir'); Check('chdir gone');
  assign(f, 'sysmisc.none');
  reset(f);
  code := InOutRes;
  InOutRes := 0;
  writeln('reset: ', code, ' then ', IOResult);
  {$I+}
  GetDir(0, here);
  writeln(here = start);
  writeln(Test8087, ' ', PrefixSeg);
end.
