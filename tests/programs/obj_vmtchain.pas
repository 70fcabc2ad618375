program ObjVmtChain;
{ Virtual methods introduced at every level of a four-level chain and
  overridden further down, called through pointers of each level, with
  inherited calls and a static method of the base calling a virtual one. }
type
  PA = ^TA;
  TA = object
    constructor Init;
    function F1: String; virtual;
    procedure P1; virtual;
    function Plain: String;
  end;
  PB = ^TB;
  TB = object(TA)
    function F2: String; virtual;
    procedure P2; virtual;
    function F1: String; virtual;
  end;
  PC = ^TC;
  TC = object(TB)
    function F3: String; virtual;
    function F2: String; virtual;
    procedure P1; virtual;
  end;
  PD = ^TD;
  TD = object(TC)
    procedure P2; virtual;
    function F3: String; virtual;
  end;
constructor TA.Init; begin end;
function TA.F1: String; begin F1 := 'A.F1'; end;
procedure TA.P1; begin write('A.P1 '); end;
function TA.Plain: String; begin Plain := F1 + '/' + 'plain'; end;
function TB.F2: String; begin F2 := 'B.F2'; end;
procedure TB.P2; begin write('B.P2 '); end;
function TB.F1: String; begin F1 := 'B.F1'; end;
function TC.F3: String; begin F3 := 'C.F3'; end;
function TC.F2: String; begin F2 := 'C.F2>' + inherited F2; end;
procedure TC.P1; begin write('C.P1 '); inherited P1; end;
procedure TD.P2; begin write('D.P2 '); inherited P2; end;
function TD.F3: String; begin F3 := 'D.F3>' + inherited F3; end;
var a: PA; b: PB; c: PC; objs: array[1..4] of PA; i: Integer;
begin
  objs[1] := New(PA, Init); objs[2] := New(PB, Init); objs[3] := New(PC, Init); objs[4] := New(PD, Init);
  for i := 1 to 4 do
  begin
    a := objs[i];
    write(i, ': ', a^.F1, ' ', a^.Plain, ' ');
    a^.P1;
    if i >= 2 then
    begin
      b := PB(a);
      write(b^.F2, ' ');
      b^.P2;
    end;
    if i >= 3 then
    begin
      c := PC(a);
      write(c^.F3);
    end;
    writeln;
  end;
end.
