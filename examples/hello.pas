{ Run it: ./run.sh examples/hello.pas }
program Hello;
var
  name: String;
begin
  writeln('Hello from KVR!');
  if ParamCount > 0 then
  begin
    name := ParamStr(1);
    writeln('Hello, ', name, '!');
  end;
end.
