{ Routines declared FAR or NEAR (the call models of 16-bit code; every call
  is the same near call here): in the program, forward and
  for a procedural variable, and constant expressions with whole numbers
  beyond the integer range. }
program TpFarNear;

type
  TProc = procedure(A: Integer);
  TShape = object
    Size: Integer;
    constructor Init(S: Integer);
    function Area: Integer; virtual;
    procedure Grow(By: Integer);
  end;
  TSquare = object(TShape)
    function Area: Integer; virtual;
  end;

const
  Big = 3000000000;
  Half = Big div 2;
  Mask = 5000000000 and $FFFFFFF;
  Quarter = LongInt(Big shr 2);

var
  Handler: TProc;
  Sq: TSquare;
  L: LongInt;

constructor TShape.Init(S: Integer); begin Size := S; end;
function TShape.Area: Integer; begin Area := 0; end;
procedure TShape.Grow(By: Integer); begin Size := Size + By; end;
function TSquare.Area: Integer; begin Area := Size * Size; end;

procedure Say(A: Integer); far;
begin
  WriteLn('say ', A);
end;

function Twice(A: Integer): Integer; near;
begin
  Twice := A * 2;
end;

procedure Later(A: Integer); far; forward;

procedure Early; near;
begin
  Later(7);
end;

procedure Later(A: Integer);
begin
  WriteLn('later ', A, ' ', Twice(A));
end;

begin
  Say(1);
  Early;
  Handler := Say;
  Handler(Twice(21));
  Sq.Init(3);
  Sq.Grow(2);
  WriteLn('area ', Sq.Area);
  WriteLn(Half, ' ', Mask, ' ', Quarter);
  L := 3000000000 div 2 - 4000000000 mod 1000000000;
  WriteLn(L, ' ', LongInt(3000000000 div 2), ' ', -3000000000 div 7);
  WriteLn(4294967295 xor 4294967294, ' ', (Big or 1) mod 10);
end.
